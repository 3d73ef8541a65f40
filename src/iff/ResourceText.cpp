#include "iff/ResourceText.h"

std::string ResourceListEntry(const CIFFType& chunk) {
    return "#" + std::to_string(chunk.ResourceId) + ": \"" + chunk.Label + "\" (" + chunk.Type +
           ")";
}

std::vector<std::string> ResourceDetailLines(const CIFFType& chunk) {
    return {
        "--Resource--",
        "Type: " + chunk.Type,
        "Type ID: " + std::to_string(chunk.TypeId),
        "Resource ID: " + std::to_string(chunk.ResourceId),
        "Label: " + chunk.Label,
        "Offset: " + std::to_string(chunk.Offset),
        "Size: " + std::to_string(chunk.Size),
        "Data Offset: " + std::to_string(chunk.DataOffset),
        "Data Size: " + std::to_string(chunk.DataSize),
    };
}

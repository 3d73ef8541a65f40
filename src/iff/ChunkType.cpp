/*
 * Compares chunk types without regard to ASCII letter case by converting the stored type to
 * capitals first.
 */
#include "iff/ChunkType.h"

std::string UpperCaseType(std::string_view type) {
    std::string upper(type);
    for (char& c : upper) {
        // The explicit range keeps the result independent of the locale.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool HasChunkType(const CIFFType& chunk, std::string_view upperType) {
    return !chunk.Type.empty() && UpperCaseType(chunk.Type) == upperType;
}

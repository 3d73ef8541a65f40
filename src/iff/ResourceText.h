#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The header fields of a chunk as its texts show them; the texts are as stored (8-bit).
struct ResourceFields {
    std::string_view Type;
    std::string_view Label;
    std::int32_t TypeId = 0;
    std::int32_t ResourceId = 0;
    std::int32_t Offset = 0;
    std::int32_t Size = 0;
    std::int32_t DataOffset = 0;
    std::int32_t DataSize = 0;
};

ResourceFields FieldsOf(const CIFFType& chunk);

// The texts of a chunk's header, written once for every writer: a writer has
// Line(whole line), Text(caption, stored text) and Number(caption, number), and EntryParts for
// the list entry.

// The resource list entry: #128: "Main" (SPR2).
template <class Writer> void WriteResourceListEntry(Writer& writer, const ResourceFields& fields) {
    writer.EntryParts("#", fields.ResourceId, ": \"", fields.Label, "\" (", fields.Type, ")");
}

// The nine "--Resource--" lines describing a chunk's header.
template <class Writer>
void WriteResourceDetailLines(Writer& writer, const ResourceFields& fields) {
    writer.Line("--Resource--");
    writer.Text("Type: ", fields.Type);
    writer.Number("Type ID: ", fields.TypeId);
    writer.Number("Resource ID: ", fields.ResourceId);
    writer.Text("Label: ", fields.Label);
    writer.Number("Offset: ", fields.Offset);
    writer.Number("Size: ", fields.Size);
    writer.Number("Data Offset: ", fields.DataOffset);
    writer.Number("Data Size: ", fields.DataSize);
}

// The same as strings, the texts as stored.
std::string ResourceListEntry(const CIFFType& chunk);
std::vector<std::string> ResourceDetailLines(const CIFFType& chunk);

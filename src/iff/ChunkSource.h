#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <string>

// Where a decoder finds the second chunks it needs (a palette, a sprite): the open file, an
// archive entry, or bytes in memory.
class ChunkSource {
public:
    ChunkSource() = default;
    ChunkSource(const ChunkSource&) = delete;
    ChunkSource& operator=(const ChunkSource&) = delete;
    virtual ~ChunkSource() = default;

    // The first chunk whose type equals `type` exactly and whose ID equals `id`, with its
    // body, among the chunks the table holds; the not-found record otherwise.
    virtual CIFFType Find(const std::string& type, std::int32_t id) = 0;
};

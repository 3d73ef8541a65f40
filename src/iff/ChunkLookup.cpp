/*
 * Finds one chunk by walking the headers until type and ID match, then reads that chunk with its
 * body. Only the offset is carried out of the walk, because the header bytes are valid only during
 * the visit.
 */
#include "iff/ChunkLookup.h"

#include "iff/ChunkHeader.h"
#include "iff/InputFile.h"

#include <optional>

CIFFType FindChunk(const std::string& fileName, const std::string& type, std::int32_t id) {
    auto file = InputFile::Open(fileName);
    if (!file) {
        return {};
    }
    return FindChunk(*file, type, id);
}

CIFFType FindChunk(ReadableBytes& file, const std::string& type, std::int32_t id) {
    std::optional<std::int64_t> found;
    WalkChunkHeaders(file, [&](const ChunkHeaderBytes& header) {
        // The ID is compared first, so the type text is built only for chunks whose ID already
        // fits.
        if (header.Id() == id && header.Type() == type) {
            found = header.Offset;
        }
        return !found;
    });
    if (!found) {
        return {};
    }
    return ReadChunkAt(file, *found).value_or(CIFFType{});
}

std::optional<CIFFType> ReadChunkAt(ReadableBytes& file, std::int64_t offset) {
    auto chunk = ReadChunkHeader(file, offset);
    if (chunk) {
        LoadChunkBody(file, *chunk, offset + ChunkHeaderSize);
    }
    return chunk;
}

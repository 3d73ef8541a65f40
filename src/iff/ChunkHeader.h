#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// The 76 header bytes of one chunk, where they were found.
struct ChunkHeaderBytes {
    std::int64_t Offset = 0;
    std::span<const std::uint8_t, ChunkHeaderSize> Bytes;

    [[nodiscard]] std::int32_t Size() const;
    [[nodiscard]] std::int32_t Id() const;
    // The type as the lookups compare it: the bytes before the first NUL.
    [[nodiscard]] std::string Type() const;
};

// The record of a header, without its body; DataSize is the stored size less the header.
CIFFType ParseChunkHeader(const ChunkHeaderBytes& header);

// Reads the 76-byte chunk header at `offset` into a record without its body. Nothing when
// fewer than 76 bytes remain.
std::optional<CIFFType> ReadChunkHeader(ReadableBytes& file, std::int64_t offset);

// The number of body bytes the file holds for a chunk of this stored size whose body starts
// at `bodyOffset`: at most size - 76.
std::int64_t BodyBytesPresent(const ReadableBytes& file, std::int32_t size,
                              std::int64_t bodyOffset);

// Loads the body of a record read by ReadChunkHeader: the bytes present in the file, at most
// Size - 76 of them. `DataSize` becomes the number of bytes loaded.
void LoadChunkBody(ReadableBytes& file, CIFFType& chunk, std::int64_t bodyOffset);

// Visits the chunk headers from offset 64 on, in file order, until `visit` returns false.
// The walk ends at a size that cannot hold its own header, at a header cut short by the end
// of the file, past MaxChunkOffset and after MaxChunks chunks: the chunks a table holds.
void WalkChunkHeaders(ReadableBytes& file,
                      const std::function<bool(const ChunkHeaderBytes&)>& visit);

#include "iff/ChunkHeader.h"

#include "iff/ByteOrder.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

std::optional<CIFFType> ReadChunkHeader(InputFile& file, std::int64_t offset) {
    std::array<std::uint8_t, ChunkHeaderSize> header{};
    if (file.ReadAt(offset, header) < header.size()) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(header);
    CIFFType chunk;
    chunk.Offset = static_cast<std::int32_t>(offset);
    chunk.Type = FieldText(bytes.subspan(0, 4));
    chunk.Size = static_cast<std::int32_t>(BigEndianToInt(bytes.subspan(4, 4), 4));
    chunk.ResourceId = static_cast<std::int32_t>(BigEndianToInt(bytes.subspan(8, 2), 2));
    chunk.TypeId = static_cast<std::int32_t>(BigEndianToInt(bytes.subspan(10, 2), 2));
    chunk.Label = FieldText(bytes.subspan(12, 64));
    chunk.DataOffset = static_cast<std::int32_t>(offset + ChunkHeaderSize);
    chunk.DataSize = static_cast<std::int32_t>(chunk.Size - ChunkHeaderSize);
    return chunk;
}

void LoadChunkBody(InputFile& file, CIFFType& chunk, std::int64_t bodyOffset) {
    const std::int64_t stored =
        std::max<std::int64_t>(0, std::int64_t{chunk.Size} - ChunkHeaderSize);
    const std::int64_t present = std::max<std::int64_t>(0, file.Size() - bodyOffset);
    // Sized by the bytes the file really holds, never by the stored size alone.
    auto body = std::vector<std::uint8_t>(static_cast<std::size_t>(std::min(stored, present)));
    body.resize(file.ReadAt(bodyOffset, body));
    chunk.DataSize = static_cast<std::int32_t>(body.size());
    chunk.Data = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
}

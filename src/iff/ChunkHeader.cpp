/*
 * Decodes 76-byte chunk headers and steps from one to the next by their stored sizes.
 * WalkChunkHeaders does the stepping and hands each raw header to a visitor, which may turn it
 * into a record with ParseChunkHeader. Bodies are read separately by LoadChunkBody, so a walk that
 * needs only headers never touches them.
 */
#include "iff/ChunkHeader.h"

#include "iff/ByteOrder.h"
#include "iff/Limits.h"

#include <algorithm>
#include <array>
#include <vector>

std::int32_t ChunkHeaderBytes::Size() const {
    // The cast makes a stored size of 0x80000000 or more negative, which the walk then rejects as
    // smaller than a header.
    return static_cast<std::int32_t>(BigEndianToInt(Bytes.subspan(4, 4), 4));
}

// Two bytes are read as an unsigned number, so FF FF is ID 65535 and not -1.
std::int32_t ChunkHeaderBytes::Id() const {
    return static_cast<std::int32_t>(BigEndianToInt(Bytes.subspan(8, 2), 2));
}

std::string ChunkHeaderBytes::Type() const {
    return FieldText(Bytes.subspan(0, 4));
}

CIFFType ParseChunkHeader(const ChunkHeaderBytes& header) {
    CIFFType chunk;
    chunk.Offset = static_cast<std::int32_t>(header.Offset);
    chunk.Type = header.Type();
    chunk.Size = header.Size();
    chunk.ResourceId = header.Id();
    chunk.TypeId = static_cast<std::int32_t>(BigEndianToInt(header.Bytes.subspan(10, 2), 2));
    chunk.Label = FieldText(header.Bytes.subspan(12, 64));
    chunk.DataOffset = static_cast<std::int32_t>(header.Offset + ChunkHeaderSize);
    // This is what the header claims, for example 24 for a stored size of 100; LoadChunkBody
    // replaces it with the count really read.
    chunk.DataSize = static_cast<std::int32_t>(chunk.Size - ChunkHeaderSize);
    return chunk;
}

std::optional<CIFFType> ReadChunkHeader(ReadableBytes& file, std::int64_t offset) {
    std::array<std::uint8_t, ChunkHeaderSize> header{};
    if (file.ReadAt(offset, header) < header.size()) {
        return std::nullopt;
    }
    return ParseChunkHeader({offset, header});
}

std::int64_t BodyBytesPresent(const ReadableBytes& file, std::int32_t size,
                              std::int64_t bodyOffset) {
    // Both counts are held at zero or above, so a small size or a body offset past the end gives
    // an empty body. With size 100 and 10 bytes left in the file the result is min(24, 10) = 10.
    const std::int64_t stored = std::max<std::int64_t>(0, std::int64_t{size} - ChunkHeaderSize);
    const std::int64_t present = std::max<std::int64_t>(0, file.Size() - bodyOffset);
    return std::min(stored, present);
}

void LoadChunkBody(ReadableBytes& file, CIFFType& chunk, std::int64_t bodyOffset) {
    // Sized by the bytes the file really holds, never by the stored size alone.
    auto body = std::vector<std::uint8_t>(
        static_cast<std::size_t>(BodyBytesPresent(file, chunk.Size, bodyOffset)));
    // A read that returns fewer bytes than expected shrinks the body, so no zero filler is passed
    // off as file data.
    body.resize(file.ReadAt(bodyOffset, body));
    chunk.DataSize = static_cast<std::int32_t>(body.size());
    chunk.Data = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
}

void WalkChunkHeaders(ReadableBytes& file,
                      const std::function<bool(const ChunkHeaderBytes&)>& visit) {
    std::array<std::uint8_t, ChunkHeaderSize> header{};
    std::int64_t position = FileHeaderSize;
    // Every chunk advances by at least 76 bytes, and the walk is held to MaxChunks.
    for (std::int64_t visited = 0;
         position < file.Size() && position <= MaxChunkOffset && visited < MaxChunks; ++visited) {
        if (file.ReadAt(position, header) < header.size()) {
            return;
        }
        // The header views the buffer that the next step overwrites, so a visitor must copy what
        // it wants to keep.
        const ChunkHeaderBytes found{position, header};
        const std::int32_t size = found.Size();
        // A size that cannot hold its own header ends the walk.
        if (size < ChunkHeaderSize || !visit(found)) {
            return;
        }
        position += size;
    }
}

#include "iff/ChunkLookup.h"

#include "iff/ByteOrder.h"
#include "iff/ChunkHeader.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"

#include <array>
#include <span>

CIFFType FindChunk(const std::string& fileName, const std::string& type, std::int32_t id) {
    auto file = InputFile::Open(fileName);
    if (!file) {
        return {};
    }
    std::int64_t position = FileHeaderSize;
    // The same chunks the table holds: no further than MaxChunks in.
    for (std::int64_t scanned = 0;
         position < file->Size() && position <= MaxChunkOffset && scanned < MaxChunks; ++scanned) {
        // Only type, size and ID of a passed-over chunk are read.
        std::array<std::uint8_t, 10> head{};
        if (file->ReadAt(position, head) < head.size()) {
            return {};
        }
        const std::span<const std::uint8_t> bytes(head);
        const auto size = static_cast<std::int32_t>(BigEndianToInt(bytes.subspan(4, 4), 4));
        if (size < ChunkHeaderSize) {
            return {};
        }
        const auto chunkId = static_cast<std::int32_t>(BigEndianToInt(bytes.subspan(8, 2), 2));
        if (chunkId == id && FieldText(bytes.subspan(0, 4)) == type) {
            auto chunk = ReadChunkHeader(*file, position);
            if (!chunk) {
                return {};
            }
            LoadChunkBody(*file, *chunk, position + ChunkHeaderSize);
            return *chunk;
        }
        position += size;
    }
    return {};
}

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A chunk body as read from the file. Shared by every copy of a record and never changed.
using ChunkBody = std::shared_ptr<const std::vector<std::uint8_t>>;

// One chunk of an IFF file. A default-constructed record is the "not found" record:
// empty texts, -1 in every number and no body.
struct CIFFType {
    std::string Type;
    std::int32_t Offset = -1;
    std::int32_t Size = -1;
    std::string Label;
    std::int32_t ResourceId = -1;
    std::int32_t TypeId = -1;
    std::int32_t DataOffset = -1;
    std::int32_t DataSize = -1;
    ChunkBody Data;

    // The body bytes; empty when there is no body.
    [[nodiscard]] std::span<const std::uint8_t> Body() const {
        if (!Data) {
            return {};
        }
        return {Data->data(), Data->size()};
    }
};

// The chunk header: 4 bytes type, 4 size, 2 ID, 2 type ID, 64 label.
inline constexpr std::int64_t ChunkHeaderSize = 76;
// The file header in front of the first chunk.
inline constexpr std::int64_t FileHeaderSize = 64;

#pragma once

#include "iff/ChunkIndex.h"
#include "iff/ChunkSource.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <vector>

// Lookups in a whole IFF file held in memory, exactly as they would be in the file on disk.
class MemoryChunkSource final : public ChunkSource {
public:
    explicit MemoryChunkSource(std::vector<std::uint8_t> fileBytes);

    CIFFType Find(const std::string& type, std::int32_t id) override;
    [[nodiscard]] std::span<const std::uint8_t> FileBytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    MemoryBytes view_;
    ChunkIndex index_;
};

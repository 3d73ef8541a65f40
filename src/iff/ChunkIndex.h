#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Where a chunk's header starts and the size it stores.
struct ChunkLocation {
    std::int64_t Offset = 0;
    std::int32_t Size = 0;
};

// The chunk headers of one file, read in one pass: for each type and ID, the first chunk
// that a scan of the file would find. A lookup is then a map search, not a scan.
class ChunkIndex {
public:
    ChunkIndex() = default;
    // Walks the headers as the table does (same stop rules); bodies are passed over.
    static ChunkIndex Build(ReadableBytes& file);
    // The index of a chunk table already read (whose walk is the same).
    static ChunkIndex FromTable(const std::vector<CIFFType>& table);

    [[nodiscard]] std::optional<ChunkLocation> Find(const std::string& type, std::int32_t id) const;
    [[nodiscard]] std::size_t ChunkCount() const { return chunkCount_; }

private:
    void Add(std::string type, std::int32_t id, ChunkLocation location);

    struct Key {
        std::string Type;
        std::int32_t Id = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, ChunkLocation, KeyHash> first_;
    std::size_t chunkCount_ = 0;
};

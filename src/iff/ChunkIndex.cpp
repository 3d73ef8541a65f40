/*
 * Maps each type and ID to the place of its first chunk, so that later lookups need no walk over
 * the file. Build fills the map from the headers on disk and FromTable from records already in
 * memory; both go through Add in file order, which is what makes the first chunk win.
 */
#include "iff/ChunkIndex.h"

#include "iff/ChunkHeader.h"

#include <functional>

std::size_t ChunkIndex::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>{}(key.Type) ^ (std::hash<std::int32_t>{}(key.Id) << 1U);
}

void ChunkIndex::Add(std::string type, std::int32_t id, ChunkLocation location) {
    // The first chunk of a type and ID wins, as it does for a scan.
    first_.try_emplace(Key{std::move(type), id}, location);
    // Duplicates count too: two chunks with the same type and ID leave one map entry but a count
    // of 2.
    ++chunkCount_;
}

ChunkIndex ChunkIndex::Build(ReadableBytes& file) {
    ChunkIndex index;
    WalkChunkHeaders(file, [&index](const ChunkHeaderBytes& header) {
        index.Add(header.Type(), header.Id(), {header.Offset, header.Size()});
        return true;
    });
    return index;
}

ChunkIndex ChunkIndex::FromTable(const std::vector<CIFFType>& table) {
    ChunkIndex index;
    index.first_.reserve(table.size());
    for (const CIFFType& chunk : table) {
        index.Add(chunk.Type, chunk.ResourceId, {chunk.Offset, chunk.Size});
    }
    return index;
}

std::optional<ChunkLocation> ChunkIndex::Find(const std::string& type, std::int32_t id) const {
    const auto found = first_.find(Key{type, id});
    if (found == first_.end()) {
        return std::nullopt;
    }
    return found->second;
}

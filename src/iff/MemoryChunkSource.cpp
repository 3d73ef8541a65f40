/*
 * Looks chunks up in an index built once over bytes held in memory.
 */
#include "iff/MemoryChunkSource.h"

#include "iff/ChunkLookup.h"

// The class must declare bytes_, view_ and index_ in this order, since each is initialised from
// the one before.
MemoryChunkSource::MemoryChunkSource(std::vector<std::uint8_t> fileBytes)
    : bytes_(std::move(fileBytes)), view_(bytes_), index_(ChunkIndex::Build(view_)) {}

CIFFType MemoryChunkSource::Find(const std::string& type, std::int32_t id) {
    const auto location = index_.Find(type, id);
    if (!location) {
        return {};
    }
    return ReadChunkAt(view_, location->Offset).value_or(CIFFType{});
}

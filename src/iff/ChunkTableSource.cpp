/*
 * Answers lookups from a loaded table through a map from type and ID to the position of the first
 * such record.
 */
#include "iff/ChunkTableSource.h"

ChunkTableSource::ChunkTableSource(const std::vector<CIFFType>& table) : table_(table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // An existing key is left alone, so a later duplicate never replaces the first.
        first_.try_emplace({table[i].Type, table[i].ResourceId}, i);
    }
}

CIFFType ChunkTableSource::Find(const std::string& type, std::int32_t id) {
    const auto found = first_.find({type, id});
    return found == first_.end() ? CIFFType{} : table_[found->second];
}

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Lookups in a chunk table already read, bodies included: what a file's lookups find, served
// from memory with no file access. It only reads the table, so each of several threads can
// have its own source over one shared table.
class ChunkTableSource final : public ChunkSource {
public:
    // The table must outlive the source.
    explicit ChunkTableSource(const std::vector<CIFFType>& table);

    CIFFType Find(const std::string& type, std::int32_t id) override;

private:
    const std::vector<CIFFType>& table_;
    // The first chunk of each type and ID, as a scan of the file finds it.
    std::map<std::pair<std::string, std::int32_t>, std::size_t> first_;
};

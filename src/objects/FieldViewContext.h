#pragma once

#include "iff/ChunkRecord.h"
#include "objects/Routines.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The file's chunks by their offset in it, for checking a resource map's entries.
using ChunksByOffset = std::unordered_map<std::int64_t, const CIFFType*>;

// What the field views need of the whole file their chunk is from: its chunk table, the labels
// of its routines and its chunks by offset. Made once per table and handed to every view of
// it, so a view costs its own chunk's bytes whatever the size of the file; each part is built
// on first use. It refers to the table, which must outlive it unchanged.
class FieldViewContext {
public:
    explicit FieldViewContext(const std::vector<CIFFType>& table) : table_(&table) {}

    [[nodiscard]] const std::vector<CIFFType>& Table() const { return *table_; }
    [[nodiscard]] const RoutineLabels& Routines() const;
    [[nodiscard]] const ChunksByOffset& Offsets() const;

private:
    const std::vector<CIFFType>* table_;
    mutable std::optional<RoutineLabels> routines_;
    mutable std::optional<ChunksByOffset> offsets_;
};

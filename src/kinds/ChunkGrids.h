#pragma once

#include "kinds/ChunkKinds.h"

#include <vector>

// The grids of the kinds that show one, in UTF-8, a header row first.
std::vector<GridRow> StringTableViewGrid(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<GridRow> NeighbourListViewGrid(const ChunkViewContext& context, const CIFFType& chunk);
// Field, value and meaning of each row; a marked row's meaning ends with "(unverified)", as
// the window shows it.
std::vector<GridRow> FieldViewGrid(const ChunkViewContext& context, const CIFFType& chunk);

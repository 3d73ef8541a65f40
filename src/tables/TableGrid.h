#pragma once

#include "iff/ChunkRecord.h"

#include <array>
#include <string>
#include <vector>

// One row of a text view's grid: the index column and two text columns, in UTF-8.
using GridRow = std::array<std::string, 3>;

// The grid of a string table (STR#, CTSS, TTAS, FAMS, UCHR): the header row "#", "String",
// "Note", then one row per entry numbered from 0, each text in its language's code page; with
// no entries, one row saying so.
std::vector<GridRow> StringTableGrid(const CIFFType& chunk);

// The grid of a neighbour list: "#", "Name", "ID", then one row per record, the ID as the
// list shows it; with no records, one row saying so.
std::vector<GridRow> NeighbourListGrid(const CIFFType& chunk);

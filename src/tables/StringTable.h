#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One entry of a string table (STR#, CTSS, TTAS, FAMS, UCHR). The texts are the 8-bit bytes
// as stored; the window turns them into its own encoding.
struct StringTableEntry {
    std::string Text;
    std::string Note; // empty where the layout has no notes

    bool operator==(const StringTableEntry&) const = default;
};

// The entries of a string-table body in body order, as many as its entry count says.
// A formatted table starts with a format code 0xFFFC-0xFFFF (little-endian) and a 16-bit
// little-endian count; any other table is counted: a big-endian count, then a length byte and
// the text of each entry. Entries the count announces beyond the body come out empty; a body too
// short to hold its own count gives no entries at all.
std::vector<StringTableEntry> ReadStringTable(std::span<const std::uint8_t> body);
std::vector<StringTableEntry> ReadStringTable(const CIFFType& chunk);

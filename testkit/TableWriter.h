#pragma once

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// Every member has a default, so fixtures can name only the fields they care about.

// One entry of a formatted string table; which fields are written depends on the format code.
struct StringEntry {
    std::string Text{};
    std::string Note{};
    std::uint8_t Leading = 1; // written in front of the text when the format asks for it
};

// A counted string table: big-endian count, then a length byte and the text of each entry.
// `count` overrides the count written (to announce entries that are not there).
// Throws std::invalid_argument for a text longer than 255 bytes.
Bytes CountedStringTable(const std::vector<std::string>& texts,
                         std::optional<std::uint16_t> count = std::nullopt);

// A formatted string table: the format code and the count little-endian, then each entry laid
// out by the code's two low bits (leading byte when bit 1 is clear, a note unless both are set),
// every text and note ended by a zero byte. 0xFFFC has a layout of its own (LanguageSetsTable)
// and throws std::invalid_argument here.
Bytes FormattedStringTable(std::uint16_t formatCode, const std::vector<StringEntry>& entries,
                           std::optional<std::uint16_t> count = std::nullopt);

// A 0xFFFC string table: the format code, the set count, then per set its 16-bit count and
// its entries: the language less one (Leading is the language), then the text and the note,
// each after its length in 7-bit groups, the lowest first.
Bytes LanguageSetsTable(const std::vector<std::vector<StringEntry>>& sets);
// A length as 0xFFFC tables store it ("B2 31" for 6322).
Bytes GroupedLength(std::size_t length);

// One list entry of a neighbour record: the word count as stored and the words written after it
// (max(Count, 0) when unset; set it to write a hostile count without its words).
struct NeighbourListItem {
    std::int32_t Count = 0;
    std::optional<std::size_t> WordsWritten{};
};

// One character record of a neighbour list.
struct NeighbourEntry {
    std::string Name{};
    std::int32_t Id = 0;
    bool HasBlock = false; // writes the flag and the 160-byte block
    std::vector<NeighbourListItem> List{};
    std::optional<std::int32_t> ListCount{}; // the list count as stored; List.size() when unset
    std::size_t TrailingZeros = 0;
};

// An NBRS body: the 16-byte header (48 with the 0x3F marker at offset 4) with the record count
// at offset 12, then the records, each with its pad byte where the name ends at an odd position.
Bytes NeighbourListBody(const std::vector<NeighbourEntry>& records, bool longHeader = false);

} // namespace testkit

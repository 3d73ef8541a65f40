#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <optional>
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
// A formatted table starts with a format code 0xFFFD-0xFFFF (little-endian) and a 16-bit
// little-endian count; any other table is counted: a big-endian count, then a length byte and
// the text of each entry. Entries the count announces beyond the body come out empty; a body too
// short to hold its own count gives no entries at all. A 0xFFFC table holds sets of entries
// (one set per language), each text and comment with a length of its own; its entries are
// those the body holds, none made up for counts it does not, and at most
// MaxStringTableEntries.
std::vector<StringTableEntry> ReadStringTable(std::span<const std::uint8_t> body);
std::vector<StringTableEntry> ReadStringTable(const CIFFType& chunk);

// An entry with the language that formatted tables 0xFFFD and 0xFFFC store with each text
// (1 US English ... 20 Korean; a 0xFFFD table's 0 counts as 1, a 0xFFFC table stores the
// language less one); tables of other layouts, and entries the count announces beyond the
// body, have none. The entries are the same as ReadStringTable's.
struct LanguageEntry {
    StringTableEntry Entry;
    std::optional<std::uint8_t> Language{};

    bool operator==(const LanguageEntry&) const = default;
};

std::vector<LanguageEntry> ReadStringTableLanguages(std::span<const std::uint8_t> body);

// The name of a language number (1 "US English" ... 20 "Korean"), the number otherwise.
std::string LanguageName(std::uint8_t language);

// The distinct languages of the entries, in ascending order, for a language filter.
std::vector<std::uint8_t> LanguagesOf(const std::vector<LanguageEntry>& entries);

// The indices of the entries in `language`, in order; of every entry when none is given.
std::vector<std::size_t> EntriesInLanguage(const std::vector<LanguageEntry>& entries,
                                           std::optional<std::uint8_t> language);

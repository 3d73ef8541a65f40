#include "tables/StringTable.h"

#include "iff/ByteReader.h"
#include "iff/Limits.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// How the entries of one table are laid out.
struct EntryLayout {
    bool Formatted = false; // texts end with a zero byte; counted texts have a length byte
    bool LeadingByte = false;
    bool HasNote = false;
};

// A format byte of 0xFC-0xFF in front of 0xFF marks a formatted table; every other pair of
// bytes is a big-endian count, including counts such as 255 or 511 whose low byte is 0xFF.
bool IsFormatted(std::uint8_t byte0, std::uint8_t byte1) {
    return byte1 == 0xFFU && byte0 >= 0xFCU;
}

// The two low bits of the format code: bit 1 clear puts a byte in front of the text, and a
// note follows the text unless both bits are set.
EntryLayout FormattedLayout(std::uint8_t formatByte) {
    const bool bit0 = (formatByte & 0x01U) != 0;
    const bool bit1 = (formatByte & 0x02U) != 0;
    return {.Formatted = true, .LeadingByte = !bit1, .HasNote = !(bit0 && bit1)};
}

// Zero bytes count toward a counted text's length but are not shown.
std::string WithoutZeroBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text;
}

std::string TextUntilNul(ByteReader& reader) {
    const auto bytes = reader.UntilNul();
    return {bytes.begin(), bytes.end()};
}

// The two kinds of rows: the entry alone, or with the language byte of its layout.
StringTableEntry& EntryOf(StringTableEntry& row) {
    return row;
}
StringTableEntry& EntryOf(LanguageEntry& row) {
    return row.Entry;
}
void SetLanguage(StringTableEntry& /*row*/, std::uint8_t /*language*/) {}
void SetLanguage(LanguageEntry& row, std::uint8_t language) {
    row.Language = language;
}

// The FD FF layout stores US English as 0 as well as 1.
std::uint8_t StoredLanguage(std::uint8_t code) {
    return code == 0 ? 1 : code;
}

// Reads one entry at the reader's place; each entry starts right after the one before it.
template <typename Row> Row ReadEntry(ByteReader& reader, const EntryLayout& layout) {
    Row row;
    StringTableEntry& entry = EntryOf(row);
    if (!layout.Formatted) {
        const std::uint8_t length = reader.U8();
        entry.Text = WithoutZeroBytes(reader.Bytes(length));
        return row;
    }
    if (layout.LeadingByte) {
        // The entry's language; the prescribed table view does not show it.
        SetLanguage(row, StoredLanguage(reader.U8()));
    }
    entry.Text = TextUntilNul(reader);
    if (layout.HasNote) {
        entry.Note = TextUntilNul(reader);
    }
    return row;
}

constexpr std::array<std::string_view, 20> LanguageNames = {"US English",
                                                            "UK English",
                                                            "French",
                                                            "German",
                                                            "Italian",
                                                            "Spanish",
                                                            "Dutch",
                                                            "Danish",
                                                            "Swedish",
                                                            "Norwegian",
                                                            "Finnish",
                                                            "Hebrew",
                                                            "Russian",
                                                            "Portuguese",
                                                            "Japanese",
                                                            "Polish",
                                                            "Simplified Chinese",
                                                            "Traditional Chinese",
                                                            "Thai",
                                                            "Korean"};

// A length in 7-bit groups, the lowest first; a set top bit means another byte follows. Five
// groups hold any 32-bit length; a longer run ends there.
std::size_t GroupedLength(ByteReader& reader) {
    constexpr unsigned MaxShift = 28;
    std::size_t length = 0;
    for (unsigned shift = 0; shift <= MaxShift && !reader.AtEnd(); shift += 7) {
        const std::uint8_t byte = reader.U8();
        length |= static_cast<std::size_t>(byte & 0x7FU) << shift;
        if ((byte & 0x80U) == 0) {
            break;
        }
    }
    return length;
}

std::string LengthText(ByteReader& reader) {
    const auto bytes = reader.Bytes(GroupedLength(reader));
    return {bytes.begin(), bytes.end()};
}

// The FC FF layout: a set count, then per set a 16-bit count of entries, each a language byte
// (the language less one) and a text and a comment with grouped lengths. Rows are added as
// their bytes turn up, every one taking at least a byte, so no count is trusted; reading stops
// after MaxStringTableEntries.
template <typename Row> std::vector<Row> ReadLanguageSets(ByteReader& reader) {
    const std::uint8_t sets = reader.U8();
    std::vector<Row> rows;
    const auto more = [&] {
        return !reader.AtEnd() && rows.size() < static_cast<std::size_t>(MaxStringTableEntries);
    };
    for (unsigned set = 0; set < sets && more(); ++set) {
        const std::uint16_t count = reader.U16LE();
        for (unsigned k = 0; k < count && more(); ++k) {
            Row row;
            SetLanguage(row, static_cast<std::uint8_t>(reader.U8() + 1U));
            EntryOf(row).Text = LengthText(reader);
            EntryOf(row).Note = LengthText(reader);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

constexpr std::uint8_t LanguageSetsFormat = 0xFC;

template <typename Row> std::vector<Row> ReadRows(std::span<const std::uint8_t> body) {
    ByteReader reader(body);
    const std::uint8_t byte0 = reader.U8();
    const std::uint8_t byte1 = reader.U8();
    if (reader.Exhausted()) {
        return {};
    }
    if (IsFormatted(byte0, byte1) && byte0 == LanguageSetsFormat) {
        return ReadLanguageSets<Row>(reader);
    }
    EntryLayout layout;
    std::size_t count = 0;
    if (IsFormatted(byte0, byte1)) {
        layout = FormattedLayout(byte0);
        count = reader.U16LE();
    } else {
        count = (std::size_t{byte0} << 8U) | byte1;
    }
    if (reader.Exhausted()) {
        return {}; // the body ends inside its own header, so no count is known
    }

    // The count is a 16-bit field, so the rows stay few even when the body holds none of them.
    std::vector<Row> rows;
    rows.reserve(count);
    while (rows.size() < count && !reader.AtEnd()) {
        rows.push_back(ReadEntry<Row>(reader, layout));
    }
    rows.resize(count); // entries announced beyond the body are empty
    return rows;
}

} // namespace

std::vector<StringTableEntry> ReadStringTable(std::span<const std::uint8_t> body) {
    return ReadRows<StringTableEntry>(body);
}

std::vector<LanguageEntry> ReadStringTableLanguages(std::span<const std::uint8_t> body) {
    return ReadRows<LanguageEntry>(body);
}

std::vector<StringTableEntry> ReadStringTable(const CIFFType& chunk) {
    return ReadStringTable(chunk.Body());
}

std::string LanguageName(std::uint8_t language) {
    if (language >= 1 && language <= LanguageNames.size()) {
        return std::string(LanguageNames[language - 1U]);
    }
    return std::to_string(language);
}

std::vector<std::uint8_t> LanguagesOf(const std::vector<LanguageEntry>& entries) {
    std::vector<std::uint8_t> languages;
    for (const LanguageEntry& entry : entries) {
        if (entry.Language) {
            languages.push_back(*entry.Language);
        }
    }
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

std::vector<std::size_t> EntriesInLanguage(const std::vector<LanguageEntry>& entries,
                                           std::optional<std::uint8_t> language) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!language || entries[i].Language == language) {
            indices.push_back(i);
        }
    }
    return indices;
}

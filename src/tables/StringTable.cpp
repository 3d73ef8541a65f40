#include "tables/StringTable.h"

#include "iff/ByteReader.h"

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

// Reads one entry at the reader's place; each entry starts right after the one before it.
StringTableEntry ReadEntry(ByteReader& reader, const EntryLayout& layout) {
    StringTableEntry entry;
    if (!layout.Formatted) {
        const std::uint8_t length = reader.U8();
        entry.Text = WithoutZeroBytes(reader.Bytes(length));
        return entry;
    }
    if (layout.LeadingByte) {
        reader.Skip(1); // a per-entry byte the table view does not show
    }
    entry.Text = TextUntilNul(reader);
    if (layout.HasNote) {
        entry.Note = TextUntilNul(reader);
    }
    return entry;
}

} // namespace

std::vector<StringTableEntry> ReadStringTable(std::span<const std::uint8_t> body) {
    ByteReader reader(body);
    const std::uint8_t byte0 = reader.U8();
    const std::uint8_t byte1 = reader.U8();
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
    std::vector<StringTableEntry> entries;
    entries.reserve(count);
    while (entries.size() < count && !reader.AtEnd()) {
        entries.push_back(ReadEntry(reader, layout));
    }
    entries.resize(count); // entries announced beyond the body are empty
    return entries;
}

std::vector<StringTableEntry> ReadStringTable(const CIFFType& chunk) {
    return ReadStringTable(chunk.Body());
}

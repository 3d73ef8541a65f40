/*
 * Builds string-table and neighbour-list bodies byte by byte for tests, including bodies whose
 * announced counts disagree with the entries that follow. The table and list builders each fill a
 * local ByteWriter in file order and hand over its bytes with Take, so calls share no state.
 * Records and list items are appended to the caller's writer, because padding depends on the
 * position in the whole body.
 */
#include "testkit/TableWriter.h"

#include <stdexcept>

namespace testkit {

namespace {

// Filler for fields the readers skip; non-zero so no zero-byte skip can mistake it for padding.
constexpr std::uint8_t Filler = 0xA5;

// An override is written exactly as given. Without one the list size is narrowed to 16 bits, so
// 65536 entries would announce 0.
std::uint16_t CountOf(std::size_t entries, std::optional<std::uint16_t> count) {
    return count.value_or(static_cast<std::uint16_t>(entries));
}

void WriteListItem(ByteWriter& writer, const NeighbourListItem& item) {
    writer.U32LE(0x11111111).U32LE(0x22222222).U32LE(static_cast<std::uint32_t>(item.Count));
    // A Count of 3 is followed by three words by default, while -1 is stored as 0xFFFFFFFF and
    // followed by none. Setting WordsWritten separates the two numbers.
    const std::size_t words =
        item.WordsWritten.value_or(item.Count > 0 ? static_cast<std::size_t>(item.Count) : 0);
    for (std::size_t i = 0; i < words; ++i) {
        // The index sits in the low bits, so the third word is 0x01000002 and a reader that is one
        // word off gets a visibly different value.
        writer.U32LE(static_cast<std::uint32_t>(0x01000000U + i));
    }
}

void WriteRecord(ByteWriter& writer, const NeighbourEntry& record) {
    writer.U32LE(1).U32LE(0x0A0B0C0D);
    writer.Text(record.Name).U8(0);
    // Parity is that of the body so far, not of the name. In a first record after the 16-byte
    // header the name starts at 24: "Anna" and its zero end at 29 and get a pad byte, "Bob" ends
    // at 28 and gets none.
    if (writer.Size() % 2 != 0) {
        writer.U8(0);
    }
    writer.U32LE(0x33333333);
    writer.U32LE(record.HasBlock ? 1 : 0);
    if (record.HasBlock) {
        for (std::size_t i = 0; i < 160; ++i) {
            writer.U8(Filler);
        }
    }
    writer.U16LE(0x4444);
    writer.U32LE(static_cast<std::uint32_t>(record.Id));
    writer.U32LE(0x55555555);
    // Only the announced number changes here; the loop below still writes exactly the items in
    // List.
    const auto listCount = record.ListCount.value_or(static_cast<std::int32_t>(record.List.size()));
    writer.U32LE(static_cast<std::uint32_t>(listCount));
    for (const auto& item : record.List) {
        WriteListItem(writer, item);
    }
    writer.Zeros(record.TrailingZeros);
}

} // namespace

Bytes CountedStringTable(const std::vector<std::string>& texts,
                         std::optional<std::uint16_t> count) {
    ByteWriter writer;
    writer.U16BE(CountOf(texts.size(), count));
    for (const auto& text : texts) {
        if (text.size() > 255) {
            throw std::invalid_argument("a counted text holds at most 255 bytes");
        }
        writer.U8(static_cast<std::uint32_t>(text.size())).Text(text);
    }
    return writer.Take();
}

Bytes FormattedStringTable(std::uint16_t formatCode, const std::vector<StringEntry>& entries,
                           std::optional<std::uint16_t> count) {
    if (formatCode == 0xFFFC) {
        throw std::invalid_argument("0xFFFC tables are written by LanguageSetsTable");
    }
    // Low bits 01 give leading byte, text and note; 10 gives text and note; 11 gives the text
    // alone.
    const bool leading = (formatCode & 0x02U) == 0;
    const bool note = (formatCode & 0x03U) != 0x03U;
    ByteWriter writer;
    writer.U16LE(formatCode).U16LE(CountOf(entries.size(), count));
    for (const auto& entry : entries) {
        if (leading) {
            writer.U8(entry.Leading);
        }
        writer.Text(entry.Text).U8(0);
        if (note) {
            writer.Text(entry.Note).U8(0);
        }
    }
    return writer.Take();
}

Bytes GroupedLength(std::size_t length) {
    Bytes bytes;
    // The loop runs once even for 0, which gives a single zero byte. For 300 the low group is 0x2C
    // with 2 left over, so the bytes are AC 02.
    do {
        const auto group = static_cast<std::uint8_t>(length & 0x7FU);
        length >>= 7U;
        bytes.push_back(length != 0 ? group | 0x80U : group);
    } while (length != 0);
    return bytes;
}

Bytes LanguageSetsTable(const std::vector<std::vector<StringEntry>>& sets) {
    ByteWriter writer;
    // The set count takes one byte, unlike the 16-bit entry count of each set, so it can announce
    // at most 255 sets.
    writer.U16LE(0xFFFC).U8(static_cast<std::uint32_t>(sets.size()));
    for (const auto& set : sets) {
        writer.U16LE(static_cast<std::uint32_t>(set.size()));
        for (const auto& entry : set) {
            writer.U8(entry.Leading - 1U);
            writer.Raw(GroupedLength(entry.Text.size())).Text(entry.Text);
            writer.Raw(GroupedLength(entry.Note.size())).Text(entry.Note);
        }
    }
    return writer.Take();
}

Bytes NeighbourListBody(const std::vector<NeighbourEntry>& records, bool longHeader) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(longHeader ? 0x3F : 0x3E).U32LE(0);
    writer.U32LE(static_cast<std::uint32_t>(records.size()));
    // Both header lengths, 16 and 48, are even, so the longer one does not move the records' pad
    // bytes.
    if (longHeader) {
        writer.Zeros(32);
    }
    for (const auto& record : records) {
        WriteRecord(writer, record);
    }
    return writer.Take();
}

} // namespace testkit

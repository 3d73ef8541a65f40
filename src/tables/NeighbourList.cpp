#include "tables/NeighbourList.h"

#include "iff/ByteReader.h"

#include <array>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// A 0x3F at body offset 4 marks the long header with 32 more bytes.
constexpr std::uint8_t LongHeaderMarker = 0x3F;
constexpr std::size_t ShortHeaderSize = 16;
constexpr std::size_t LongHeaderSize = 48;
// The flagged per-character block; none of its fields is shown.
constexpr std::size_t CharacterBlockSize = 160;
// A list entry: two skipped 32-bit fields, then the count of 32-bit words that follow.
constexpr std::size_t ListEntryHeadSize = 8;
constexpr std::uint64_t ListWordSize = 4;

void SkipHeader(ByteReader& reader) {
    reader.Skip(4);
    const bool longHeader = reader.U8() == LongHeaderMarker;
    reader.Seek(longHeader ? LongHeaderSize : ShortHeaderSize);
}

// Steps over zero bytes up to the next non-zero byte, which stays unread; stops at the end.
void SkipZeroBytes(ByteReader& reader) {
    while (!reader.AtEnd()) {
        if (reader.U8() != 0) {
            reader.Seek(reader.Position() - 1);
            return;
        }
    }
}

// Skips a count computed in 64 bits; more than remains exhausts the reader.
void SkipWide(ByteReader& reader, std::uint64_t count) {
    reader.Skip(count > reader.Remaining() ? std::numeric_limits<std::size_t>::max()
                                           : static_cast<std::size_t>(count));
}

// Each entry consumes at least 12 bytes or exhausts the reader, so a hostile count stops at
// the end of the body. The word count is widened first, so no count can wrap the skip.
void SkipListEntries(ByteReader& reader, std::int32_t listCount) {
    for (std::int32_t i = 0; i < listCount && !reader.Exhausted(); ++i) {
        reader.Skip(ListEntryHeadSize);
        const std::int32_t words = reader.I32LE();
        if (words > 0) { // a negative word count is taken as no words
            SkipWide(reader, static_cast<std::uint64_t>(words) * ListWordSize);
        }
    }
}

// One record at the reader's place, or nothing when the body ends inside it.
std::optional<NeighbourRecord> ReadRecord(ByteReader& reader) {
    NeighbourRecord record;
    reader.Skip(8);
    const auto name = reader.UntilNul();
    record.Name.assign(name.begin(), name.end());
    if (reader.Position() % 2 != 0) {
        reader.Skip(1); // the fields after the name start at an even offset
    }
    reader.Skip(4);
    const bool hasBlock = reader.U8() != 0;
    reader.Skip(3);
    if (hasBlock) {
        reader.Skip(CharacterBlockSize);
    }
    reader.Skip(2);
    record.Id = reader.I32LE();
    reader.Skip(4);
    SkipListEntries(reader, reader.I32LE());
    if (reader.Exhausted()) {
        return std::nullopt;
    }
    SkipZeroBytes(reader);
    return record;
}

} // namespace

std::vector<NeighbourRecord> ReadNeighbourList(std::span<const std::uint8_t> body) {
    ByteReader reader(body);
    SkipHeader(reader);
    std::vector<NeighbourRecord> records;
    // Every record consumes at least 2 bytes, so the loop ends within the body's length.
    while (reader.Remaining() >= 2) {
        auto record = ReadRecord(reader);
        if (!record) {
            break;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

std::vector<NeighbourRecord> ReadNeighbourList(const CIFFType& chunk) {
    return ReadNeighbourList(chunk.Body());
}

std::string NeighbourIdText(std::int32_t id) {
    std::array<char, 9> text{}; // 8 hex digits and the terminator
    std::snprintf(text.data(), text.size(), "%04X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(id)));
    return text.data();
}

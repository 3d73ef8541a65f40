/*
 * Checks how a block of bytes is turned into text for display. HexDump cuts it into rows with
 * offsets, hex digits and characters, and hands out ranges clamped to the body; free functions
 * give copied bytes as text or as a C array, and read a selection of 1, 2 or 4 bytes as numbers.
 * Row and RowCount take the row width on each call, so both need the same width to agree.
 */
#include "objects/HexDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <ostream>

// gtest finds this through argument-dependent lookup, which does not look inside the unnamed
// namespace below, so it has to stay outside it.
void PrintTo(const ValueReading& reading, std::ostream* out) {
    *out << reading.Kind << " = " << reading.Value;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Moves the bytes into shared, constant storage, so the dump does not depend on the caller's
// vector.
HexDump DumpOf(Bytes bytes, std::int64_t fileOffset = 0) {
    return HexDump(std::make_shared<const Bytes>(std::move(bytes)), fileOffset);
}

// 35 bytes make rows of 16, 16 and 3. Row 2 starts at 32 in the body and at 1000 + 32 in the file.
// Asking for a row past the end gives an empty row, not an error.
TEST(HexDump, RowsHold16BytesAndTheLastOneTheRest) {
    Bytes bytes(35);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x40});
    const HexDump dump = DumpOf(bytes, 1000);
    ASSERT_EQ(dump.RowCount(), 3U);
    EXPECT_EQ(dump.Row(0), (HexRow{0, 1000, "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",
                                   "@ABCDEFGHIJKLMNO"}));
    EXPECT_EQ(dump.Row(1).Offset, 16U);
    EXPECT_EQ(dump.Row(1).FileOffset, 1016);
    EXPECT_EQ(dump.Row(2), (HexRow{32, 1032, "60 61 62", "`ab"}));
    EXPECT_EQ(dump.Row(3), HexRow{}) << "past the last row";
}

TEST(HexDump, RowCountsAtTheRowEdges) {
    EXPECT_EQ(DumpOf({}).RowCount(), 0U);
    // A null buffer counts as an empty body.
    EXPECT_EQ(HexDump(nullptr).RowCount(), 0U);
    EXPECT_EQ(DumpOf(Bytes(16)).RowCount(), 1U);
    EXPECT_EQ(DumpOf(Bytes(17)).RowCount(), 2U);
}

// At width 8 the 17 bytes make three rows, the last with one byte, and row 1 starts at 8 instead
// of 16. A width of 0 is taken as 1.
TEST(HexDump, ANarrowViewAsksForRowsOfEight) {
    Bytes bytes(17);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x41});
    const HexDump dump = DumpOf(bytes, 100);
    ASSERT_EQ(dump.RowCount(8), 3U);
    EXPECT_EQ(dump.Row(1, 8), (HexRow{8, 108, "49 4A 4B 4C 4D 4E 4F 50", "IJKLMNOP"}));
    EXPECT_EQ(dump.Row(2, 8), (HexRow{16, 116, "51", "Q"}));
    EXPECT_EQ(dump.Row(3, 8), HexRow{});
    EXPECT_EQ(dump.RowCount(0), 17U) << "a row holds one byte at least";
}

TEST(HexDump, CopiedBytesAsTextAndAsACArray) {
    EXPECT_EQ(ShownText(Bytes{'O', 'B', 0x00, 0xE9, 0x0A}), "OB.\xE9.");
    EXPECT_EQ(CArrayText(Bytes{0x4A, 0x00, 0xFF}),
              "const unsigned char bytes[3] = {\n    0x4A, 0x00, 0xFF\n};\n");
    Bytes thirteen(13, 0x01);
    // Twelve to a line.
    EXPECT_EQ(CArrayText(thirteen), "const unsigned char bytes[13] = {\n    "
                                    "0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, "
                                    "0x01, 0x01, 0x01,\n    0x01\n};\n");
}

// Controls, DEL, the undefined bytes, the no-break space and the soft hyphen show as '.';
// every other Windows-1252 byte shows as stored, for the window to turn into its character.
TEST(HexDump, NonPrintingBytesShowAsDots) {
    // Exactly sixteen bytes, so that they all land in row 0.
    const HexDump dump = DumpOf({0x00, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0x81, 0x8D, 0x8F, 0x90, 0x9D,
                                 0x9F, 0xA0, 0xAD, 0xE9, 0xFF});
    EXPECT_EQ(dump.Row(0).Text, ".. ~.\x80.....\x9F..\xE9\xFF");
}

TEST(HexDump, RangesStopAtTheBodyEnd) {
    const HexDump dump = DumpOf({1, 2, 3, 4, 5});
    // Both iterators come from separate calls, which works only because Range returns views of the
    // same storage and not copies.
    EXPECT_EQ(Bytes(dump.Range(1, 2).begin(), dump.Range(1, 2).end()), (Bytes{2, 3}));
    EXPECT_EQ(dump.Range(3, 100).size(), 2U);
    EXPECT_TRUE(dump.Range(5, 1).empty());
    EXPECT_TRUE(dump.Range(99, 1).empty());
}

TEST(HexDump, AByteReadsAsAnEightBitInteger) {
    const std::vector<ValueReading> expected = {{"8-bit unsigned", "255"}, {"8-bit signed", "-1"}};
    EXPECT_EQ(ReadValues(Bytes{0xFF}), expected);
}

// 01 80 is 0x8001 = 32769 in little-endian order, or 32769 - 65536 = -32767 when signed. In
// big-endian order it is 0x0180 = 384, where the sign bit is clear and both readings agree.
TEST(HexDump, TwoBytesReadAsSixteenBitIntegersInBothOrders) {
    const std::vector<ValueReading> expected = {
        {"16-bit little-endian unsigned", "32769"},
        {"16-bit little-endian signed", "-32767"},
        {"16-bit big-endian unsigned", "384"},
        {"16-bit big-endian signed", "384"},
    };
    EXPECT_EQ(ReadValues(Bytes{0x01, 0x80}), expected);
}

// 3F 80 00 00 is 0x3F800000 in big-endian order, the float 1; in little-endian order it is
// 0x0000803F = 32831, a tiny denormal float.
TEST(HexDump, FourBytesReadAsThirtyTwoBitIntegersAndFloats) {
    const std::vector<ValueReading> expected = {
        {"32-bit little-endian unsigned", "32831"},   {"32-bit little-endian signed", "32831"},
        {"32-bit big-endian unsigned", "1065353216"}, {"32-bit big-endian signed", "1065353216"},
        {"32-bit float little-endian", "4.6006e-41"}, {"32-bit float big-endian", "1"},
    };
    EXPECT_EQ(ReadValues(Bytes{0x3F, 0x80, 0x00, 0x00}), expected);
    // In little-endian order this is 0xFFC00000: -4194304 as an integer, and a NaN with its sign
    // bit set as a float.
    const auto negative = ReadValues(Bytes{0x00, 0x00, 0xC0, 0xFF});
    ASSERT_EQ(negative.size(), 6U);
    EXPECT_EQ(negative[1].Value, "-4194304");
    EXPECT_EQ(negative[4].Value, "-nan");
}

TEST(HexDump, OtherLengthsHaveNoReading) {
    for (const std::size_t length : {0, 3, 5, 8, 16}) {
        // The parentheses matter: braces would make a vector of the two elements length and 1.
        EXPECT_TRUE(ReadValues(Bytes(length, 1)).empty()) << length << " bytes";
    }
}

} // namespace

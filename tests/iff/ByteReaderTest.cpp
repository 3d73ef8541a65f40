/*
 * Checks that ByteReader moves through its bytes in order and stays within its span, even when
 * more is asked for than is left.
 */
#include "iff/ByteReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ByteReader, ReadsFieldsInBothOrders) {
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.U16LE(), 0x0201);
    EXPECT_EQ(reader.U16BE(), 0x0304);
    EXPECT_EQ(reader.U32LE(), 0x08070605U);
    EXPECT_TRUE(reader.AtEnd());
    // Reading the last byte is not enough to be exhausted; a read has to ask for more than there
    // is.
    EXPECT_FALSE(reader.Exhausted());
}

TEST(ByteReader, NeverReadsPastItsSpan) {
    const std::vector<std::uint8_t> bytes = {0xAA, 0xBB, 0xCC};
    // The span leaves 0xCC out though it lies right behind in memory, so a read past the end would
    // show up in the value.
    ByteReader reader(std::span<const std::uint8_t>(bytes).first(2));
    EXPECT_EQ(reader.U32LE(), 0xBBAAU); // missing bytes read as 0
    EXPECT_TRUE(reader.Exhausted());
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_EQ(reader.Position(), 2U);
    reader.Seek(1000);
    EXPECT_EQ(reader.Position(), 2U);
}

TEST(ByteReader, UntilNulConsumesTheTerminator) {
    const std::vector<std::uint8_t> bytes = {'a', 'b', 0, 'c'};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.UntilNul().size(), 2U);
    EXPECT_EQ(reader.Position(), 3U);
    EXPECT_EQ(reader.UntilNul().size(), 1U); // no terminator: ends with the span
    EXPECT_TRUE(reader.Exhausted());
}

} // namespace

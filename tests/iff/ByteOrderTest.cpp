/*
 * Checks the conversion of raw bytes to integers in both byte orders, and the reading of text from
 * a fixed-size field.
 */
#include "iff/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ConversionCase {
    std::vector<std::uint8_t> bytes;
    int n;
    std::int64_t little;
    std::int64_t big;
};

TEST(ByteOrder, ConvertsBothOrders) {
    // The bytes 00 00 01 00 give 1 << 16 = 65536 in little endian and 1 << 8 = 256 in big endian.
    // A count of zero or less gives 0. Four bytes starting with 0x80 stay positive, as the sign
    // bit is only reached with eight.
    const std::vector<ConversionCase> cases = {
        {{0x01, 0x02}, 2, 513, 258},
        {{0x00, 0x00, 0x01, 0x00}, 4, 65536, 256},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 9, -1, -1},
        {{0x12, 0x34}, 0, 0, 0},
        {{0x12, 0x34}, -3, 0, 0},
        {{0x80, 0, 0, 0, 0, 0, 0, 0}, 8, 0x80, std::numeric_limits<std::int64_t>::min()},
        {{0x80, 0x00, 0x00, 0x00}, 4, 0x80, 0x80000000LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LittleEndianToInt(c.bytes, c.n), c.little);
        EXPECT_EQ(BigEndianToInt(c.bytes, c.n), c.big);
    }
}

TEST(ByteOrder, FieldTextEndsAtFirstNul) {
    const std::vector<std::uint8_t> type = {'S', 'P', 0, '2'};
    EXPECT_EQ(FieldText(type), "SP");
    const std::vector<std::uint8_t> full(64, 'x');
    // A field filled to its end has no NUL, and its whole length is then the text.
    EXPECT_EQ(FieldText(full).size(), 64U);
    const std::vector<std::uint8_t> empty = {0, 'a'};
    EXPECT_EQ(FieldText(empty), "");
}

} // namespace

/*
 * Round trips signed numbers and zero-ended texts through a bit-packed stream: FieldEncoder writes
 * them, and FieldDecoder must be asked for the same kinds of field in the same order. Two further
 * tests use bytes built by hand, one to fix the bit order without relying on the encoder, one to
 * show that a read past the end fails and leaves the decoder failed.
 */
#include "objects/FieldEncoding.h"
#include "testkit/FieldEncoder.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldDecoder, EveryWidthReadsBackSignExtended) {
    // The values sit at the edges of signed ranges: -16 to 15 fits in 5 bits and 16 does not,
    // -4096 to 4095 fits in 13 bits and 4096 does not.
    const std::vector<std::int32_t> narrow = {0,    1,   -1,   15,    -16,  16,    127,
                                              -128, 128, 4095, -4096, 4096, 32767, -32768};
    const std::vector<std::int32_t> wide = {
        0, 31, -32, 32, 1023, -1024, 1024, 1048575, -1048576, 1048576, 2147483647, -2147483647 - 1};
    testkit::FieldEncoder encoder;
    for (const std::int32_t value : narrow) {
        encoder.Field16(value);
    }
    for (const std::int32_t value : wide) {
        encoder.Field32(value);
    }
    encoder.Text("abc").Field16(7).Text("");
    const auto bytes = encoder.Data();
    FieldDecoder decoder(bytes);
    for (const std::int32_t value : narrow) {
        EXPECT_EQ(decoder.Field16(), value);
    }
    for (const std::int32_t value : wide) {
        EXPECT_EQ(decoder.Field32(), value);
    }
    EXPECT_EQ(decoder.Text(), "abc");
    EXPECT_EQ(decoder.Field16(), 7);
    EXPECT_EQ(decoder.Text(), "");
    // Equal sizes show that the reads consumed the stream to its last byte.
    EXPECT_EQ(decoder.BytesUsed(), bytes.size());
    EXPECT_FALSE(decoder.Failed());
}

TEST(FieldDecoder, TheBitsAreReadMostSignificantFirst) {
    // 1, width choice 01 (8 bits), 0xA5; then a 0 bit: 1 01 10100101 0 -> B4 A0 (padded).
    const std::vector<std::uint8_t> bytes = {0xB4, 0xA0};
    FieldDecoder decoder(bytes);
    // As a signed byte 0xA5 is 165 - 256 = -91.
    EXPECT_EQ(decoder.Field16(), static_cast<std::int8_t>(0xA5));
    EXPECT_EQ(decoder.Field16(), 0);
}

TEST(FieldDecoder, RunningOutFailsThisAndEveryLaterRead) {
    const std::vector<std::uint8_t> bytes = {0xFF};
    FieldDecoder decoder(bytes); // 1, 11: 16 bits announced, 5 present
    EXPECT_EQ(decoder.Field16(), std::nullopt);
    EXPECT_TRUE(decoder.Failed());
    EXPECT_EQ(decoder.Field16(), std::nullopt);

    const std::vector<std::uint8_t> open = {'a', 'b'};
    FieldDecoder text(open);
    EXPECT_EQ(text.Text(), std::nullopt) << "a text without its zero byte";
    EXPECT_EQ(FieldDecoder({}).Field32(), std::nullopt);
}

} // namespace

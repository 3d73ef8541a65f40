/*
 * Tests the three steps of a search in a hex view: typed hex digits become a byte pattern, a typed
 * offset becomes a number, and FindBytes looks for a pattern from a given position in either
 * direction. Input that can't be read gives nullopt, as does a search without a match. A search
 * that passes the end of the body goes on from the other side and says so in the second member of
 * SearchHit.
 */
#include "objects/HexSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A string_view made from a literal leaves out its closing zero, so a pattern holds just the
// letters written.
Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Digits have to come in pairs, with spaces allowed only between bytes. Blank input gives nullopt
// and not an empty list, so that it can't pass for a pattern.
TEST(HexSearch, HexBytesAreReadWithOrWithoutSpaces) {
    const struct {
        std::string_view Typed;
        std::optional<Bytes> Read;
    } cases[] = {
        {"4A 00 ff", Bytes{0x4A, 0x00, 0xFF}},
        {"4a00FF", Bytes{0x4A, 0x00, 0xFF}},
        {"  0d\t0A ", Bytes{0x0D, 0x0A}},
        {"4A0", std::nullopt},  // a byte of one digit
        {"4 A", std::nullopt},  // a space inside a byte
        {"4G", std::nullopt},   // not a hex digit
        {"0x4A", std::nullopt}, // the prefix of an offset is no byte
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHexBytes(c.Typed), c.Read) << c.Typed;
    }
}

// Digits are hex with or without the prefix: 1a0 is 256 + 160 = 416. Spaces are accepted around
// the number but not inside it. Sixteen digits F are the largest value that fits; a seventeenth
// digit has to fail and not wrap.
TEST(HexSearch, OffsetsAreHexWithAnOptionalPrefix) {
    const struct {
        std::string_view Typed;
        std::optional<std::uint64_t> Read;
    } cases[] = {
        {"1a0", 0x1A0},
        {"0x1A0", 0x1A0},
        {" 0X0 ", 0},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {"10000000000000000", std::nullopt}, // past 64 bits
        {"0x", std::nullopt},
        {"12 34", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHexOffset(c.Typed), c.Read) << c.Typed;
    }
}

// The start position counts for a forward search but not for a backward one. To step on from a hit
// at 3, a forward search must therefore start at 4, while a backward search can start at the hit
// itself. A start beyond the body is valid: forward it wraps at once to 3, backward it finds 8
// without wrapping.
TEST(HexSearch, FindsForwardAndBackwardAndWrapsAround) {
    // "XY" at 3 and at 8.
    const Bytes bytes = BytesOf("abcXYabcXYabc");
    const Bytes needle = BytesOf("XY");
    using enum SearchDirection;
    const struct {
        std::size_t From;
        SearchDirection Direction;
        std::optional<SearchHit> Hit;
    } cases[] = {
        {0, Forward, SearchHit{3, false}},
        {3, Forward, SearchHit{3, false}}, // a match at the start counts
        {4, Forward, SearchHit{8, false}},
        {9, Forward, SearchHit{3, true}},
        {100, Forward, SearchHit{3, true}},
        {12, Backward, SearchHit{8, false}},
        {9, Backward, SearchHit{8, false}},
        {8, Backward, SearchHit{3, false}}, // a match at the start does not
        {3, Backward, SearchHit{8, true}},
        {0, Backward, SearchHit{8, true}},
        {100, Backward, SearchHit{8, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindBytes(bytes, needle, c.From, c.Direction, false), c.Hit)
            << "from " << c.From << (c.Direction == Forward ? " forward" : " backward");
    }
}

// With 7 bytes and a pattern of 2, the last start is 7 - 2 = 5. For a pattern of 8 the same
// subtraction would wrap around in an unsigned type, so lengths have to be compared first. An
// empty pattern matches nowhere.
TEST(HexSearch, MatchesAtTheEdgesAndNowhere) {
    const Bytes bytes = BytesOf("XYabcXY");
    EXPECT_EQ(FindBytes(bytes, BytesOf("XY"), 1, SearchDirection::Forward, false),
              (SearchHit{5, false}))
        << "the last possible start";
    EXPECT_EQ(FindBytes(bytes, BytesOf("XY"), 1, SearchDirection::Backward, false),
              (SearchHit{0, false}))
        << "the first byte";
    EXPECT_EQ(FindBytes(bytes, BytesOf("XYabcXY"), 3, SearchDirection::Forward, false),
              (SearchHit{0, true}))
        << "the whole body";
    EXPECT_EQ(FindBytes(bytes, BytesOf("XYabcXYZ"), 0, SearchDirection::Forward, false),
              std::nullopt)
        << "longer than the body";
    EXPECT_EQ(FindBytes(bytes, Bytes{}, 0, SearchDirection::Forward, false), std::nullopt);
    EXPECT_EQ(FindBytes(Bytes{}, BytesOf("a"), 0, SearchDirection::Backward, false), std::nullopt);
    EXPECT_EQ(FindBytes(bytes, BytesOf("q"), 0, SearchDirection::Backward, false), std::nullopt);
}

// 0xC9 and 0xE9 differ by 0x20, just as the two cases of an ASCII letter do. Folding by that bit
// without checking for a letter would therefore find the last pattern at byte 5.
TEST(HexSearch, IgnoringCaseFoldsAsciiLettersOnly) {
    const Bytes bytes = {'x', 'O', 'b', 'J', 'd', 0xC9, 0xE9};
    EXPECT_EQ(FindBytes(bytes, BytesOf("ObjD"), 0, SearchDirection::Forward, true),
              (SearchHit{1, false}));
    EXPECT_EQ(FindBytes(bytes, BytesOf("ObjD"), 0, SearchDirection::Forward, false), std::nullopt);
    // É and é are other bytes, not other cases of an ASCII letter.
    EXPECT_EQ(FindBytes(bytes, Bytes{0xE9, 0xE9}, 0, SearchDirection::Forward, true), std::nullopt);
}

} // namespace

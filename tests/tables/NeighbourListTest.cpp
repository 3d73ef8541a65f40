/*
 * Feeds bodies to ReadNeighbourList and compares the names and IDs it returns, then checks how an
 * ID is written as text. Bodies come from two sources: the testkit writer builds whole lists with
 * optional parts, and HandLaidRecord spells out one record byte by byte, so that the offsets are
 * checked independently of that writer. Two parameterized suites run the layouts and the hostile
 * counts as separately named cases. Across the tests one rule recurs: a record is returned whole
 * or not at all, and the first one that runs past the body ends the list.
 */
#include "tables/NeighbourList.h"

#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Printed by gtest when a record differs.
void PrintTo(const NeighbourRecord& record, std::ostream* out) {
    *out << "{\"" << record.Name << "\", " << record.Id << "}";
}

namespace {

using testkit::Bytes;
using testkit::ByteWriter;
using testkit::NeighbourEntry;
using testkit::NeighbourListBody;
using Records = std::vector<NeighbourRecord>;

// The length must not exceed the size of the body, as the iterator range would otherwise run past
// its end.
Bytes Prefix(const Bytes& body, std::size_t length) {
    return {body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST(NeighbourList, ReadsRecordsAfterTheShortAndTheLongHeader) {
    // The records differ in block, list and trailing zeros, so each has another length. A reader
    // that steps over one of these parts wrongly misses the start of the next record.
    const std::vector<NeighbourEntry> entries = {
        {.Name = "Bob", .Id = 0x10, .TrailingZeros = 5},
        {.Name = "Betty", .Id = 0x2A, .HasBlock = true, .List = {{.Count = 2}, {.Count = 0}}},
        {.Name = "", .Id = 7, .List = {{.Count = 3}}, .TrailingZeros = 2},
    };
    const Records expected = {{"Bob", 0x10}, {"Betty", 0x2A}, {"", 7}};
    // The same entries under both headers must give the same records, so the header's length may
    // shift the records but not change them.
    for (const bool longHeader : {false, true}) {
        SCOPED_TRACE(longHeader ? "long header" : "short header");
        EXPECT_EQ(ReadNeighbourList(NeighbourListBody(entries, longHeader)), expected);
    }
}

// One record laid out by hand: the header, 8 skipped bytes, the name, the pad byte only when
// `pad` says so, and the fields after it with the ID 0x12345678 (the block when `block`).
Bytes HandLaidRecord(std::uint8_t marker, const std::string& name, bool pad, bool block) {
    // The filler values are distinct and not zero, so an ID read from a wrong offset shows which
    // field was taken in its place.
    ByteWriter writer;
    // These fields take 4 + 1 + 3 + 4 + 4 = 16 bytes. With the 8 skipped bytes the name starts at
    // 24, or at 56 when marker 0x3F adds 32 more.
    writer.U32LE(0).U8(marker).Zeros(3).U32LE(0).U32LE(1);
    if (marker == 0x3F) {
        writer.Zeros(32);
    }
    writer.U8(1).Zeros(7).Text(name).U8(0);
    if (pad) {
        writer.U8(0x77);
    }
    // The lowest bit of the second value announces the 160-byte block. The flag and the block are
    // written from the same argument, so they agree.
    writer.U32LE(0x99999999).U32LE(block ? 0x01 : 0x00);
    if (block) {
        for (int i = 0; i < 160; ++i) {
            writer.U8(0xB0);
        }
    }
    writer.U16LE(0x8888).U32LE(0x12345678).U32LE(0x66666666).U32LE(0);
    return writer.Take();
}

// Pad is stated by each case and not worked out from Text, so the cases spell out the padding rule
// themselves.
struct LayoutCase {
    const char* Name;
    std::uint8_t Marker;
    const char* Text;
    bool Pad;
    bool Block;
};

// Lets gtest print a case by its name when it fails, in place of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.Name;
}

class NeighbourLayouts : public testing::TestWithParam<LayoutCase> {};

// A name at body offset 24 (56 after the long header): 3 characters end even, 2 end odd.
TEST_P(NeighbourLayouts, IdFollowsNamePadAndBlock) {
    // "Tom" and its zero byte end at 24 + 4 = 28, which is even, so no pad follows. "Al" ends at
    // 27 and takes one pad byte to reach 28, and an empty name ends at 25 and takes one as well.
    const LayoutCase& c = GetParam();
    const Bytes body = HandLaidRecord(c.Marker, c.Text, c.Pad, c.Block);
    EXPECT_EQ(ReadNeighbourList(body), (Records{{c.Text, 0x12345678}}));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Marker 0x3E, one below 0x3F, shows that the long header depends on that exact
// value.
INSTANTIATE_TEST_SUITE_P(
    Records, NeighbourLayouts,
    testing::Values(LayoutCase{"ThreeCharactersNoPad", 0x00, "Tom", false, false},
                    LayoutCase{"TwoCharactersPad", 0x00, "Al", true, false},
                    LayoutCase{"MarkerOtherThan3FIsShort", 0x3E, "Al", true, false},
                    LayoutCase{"LongHeaderThreeCharacters", 0x3F, "Tom", false, false},
                    LayoutCase{"LongHeaderTwoCharacters", 0x3F, "Al", true, false},
                    LayoutCase{"EmptyNamePad", 0x00, "", true, false},
                    LayoutCase{"FlaggedBlock", 0x00, "Tom", false, true},
                    LayoutCase{"LongHeaderFlaggedBlock", 0x3F, "Al", true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NeighbourList, BodiesWithoutRoomForARecordHaveNone) {
    // The long header takes 48 bytes, so 49 leave a single byte for the record. The body of 17
    // zeros does the same for the short header of 16.
    Bytes longHeader(49, 0);
    longHeader[4] = 0x3F;
    const std::vector<Bytes> bodies = {{}, {0x01}, Bytes(17, 0), Bytes(18, 0xFF), longHeader};
    for (const Bytes& body : bodies) {
        EXPECT_TRUE(ReadNeighbourList(body).empty()) << body.size() << " bytes";
    }
}

// Cut anywhere, the list is exactly the records that end within the cut body.
TEST(NeighbourList, RecordCutShortEndsTheListWithTheWholeRecordsBeforeIt) {
    const std::vector<NeighbourEntry> entries = {
        {.Name = "Ann", .Id = 1, .List = {{.Count = 1}}},
        {.Name = "Bea", .Id = 2, .HasBlock = true},
        {.Name = "Cy", .Id = 3, .List = {{.Count = 2}, {.Count = 1}}},
    };
    std::vector<std::size_t> recordEnds;
    for (std::size_t k = 1; k <= entries.size(); ++k) {
        // The size of a list of the first k entries is where record k ends in the full list. This
        // holds because adding a record changes no length before it.
        recordEnds.push_back(NeighbourListBody({entries.begin(), entries.begin() + k}).size());
    }
    const Bytes body = NeighbourListBody(entries);
    const Records all = ReadNeighbourList(body);
    // Must stop the test on failure: the loop below takes up to three records from the front of
    // this list.
    ASSERT_EQ(all.size(), 3U);
    // Runs from the empty body up to and including the whole one, so each possible cut is tried,
    // also those exactly at the end of a record.
    for (std::size_t length = 0; length <= body.size(); ++length) {
        std::size_t whole = 0;
        // A record counts when its end is at or before the cut, so a cut right behind a record
        // keeps it.
        while (whole < recordEnds.size() && recordEnds[whole] <= length) {
            ++whole;
        }
        const Records expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(whole));
        ASSERT_EQ(ReadNeighbourList(Prefix(body, length)), expected) << length << " bytes";
    }
}

// 0x12345 does not fit 16 bits, and the other two have the top bit set. Together they show that an
// ID is a full signed 32-bit number.
TEST(NeighbourList, NegativeAndLargeIdsAreReadAsStored) {
    const Bytes body = NeighbourListBody(
        {{.Name = "a", .Id = -1}, {.Name = "b", .Id = INT_MIN}, {.Name = "c", .Id = 0x12345}});
    EXPECT_EQ(ReadNeighbourList(body), (Records{{"a", -1}, {"b", INT_MIN}, {"c", 0x12345}}));
}

// First is the damaged record. The test itself appends the sound one that shows where reading went
// on.
struct HostileListCase {
    const char* Name;
    NeighbourEntry First;
    bool SecondRecordRead; // false: the first record runs past the body and ends the list
};

std::ostream& operator<<(std::ostream& out, const HostileListCase& c) {
    return out << c.Name;
}

class HostileListCounts : public testing::TestWithParam<HostileListCase> {};

// A hostile first record followed by a sound one: the reader either steps over the list and
// reads both, or runs out of bytes and shows none, quickly in both cases.
TEST_P(HostileListCounts, AreBoundedByTheBytesPresent) {
    const HostileListCase& c = GetParam();
    const Bytes body = NeighbourListBody({c.First, {.Name = "Next", .Id = 0x42}});
    // When the first record runs out of bytes it is dropped as well, although its name and ID
    // could be read. The expected list is then empty, not one record long.
    const Records expected =
        c.SecondRecordRead ? Records{{c.First.Name, c.First.Id}, {"Next", 0x42}} : Records{};
    EXPECT_EQ(ReadNeighbourList(body), expected);
}

// Built one by one: nested designated initializers inside a plain brace list make g++ 12 warn.
std::vector<HostileListCase> HostileCases() {
    // The list count is given apart from the items so that the two can disagree, such as INT_MAX
    // with a single item.
    auto record = [](std::vector<testkit::NeighbourListItem> list,
                     std::optional<std::int32_t> listCount = std::nullopt) {
        NeighbourEntry entry{.Name = "n", .Id = 1};
        entry.List = std::move(list);
        entry.ListCount = listCount;
        return entry;
    };
    // No words are written behind the count, so a positive count makes the reader step into the
    // following bytes.
    auto item = [](std::int32_t count) {
        testkit::NeighbourListItem listItem;
        listItem.Count = count;
        listItem.WordsWritten = 0;
        return listItem;
    };
    // 0x40000000 times four is 2^32, which 32-bit arithmetic turns into 0. A reader that computed
    // the skip that way would step over nothing and find "Next", so this case expects an empty
    // list.
    return {
        {"NegativeListCountMeansNone", record({}, -5), true},
        {"MinimumListCountMeansNone", record({}, INT_MIN), true},
        {"MaximumListCountRunsOut", record({item(0)}, INT_MAX), false},
        {"NegativeWordCountSkipsNoWords", record({item(-3)}), true},
        {"WordCountThatWouldWrapRunsOut", record({item(0x40000000)}), false},
        {"MaximumWordCountRunsOut", record({item(INT_MAX)}), false},
    };
}

INSTANTIATE_TEST_SUITE_P(Lists, HostileListCounts, testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Four digits are a minimum and not a limit: 0xABC is filled up to 0ABC, while 0x10000 keeps its
// five digits. Negative IDs show their 32-bit pattern, so -256 is FFFFFF00.
TEST(NeighbourIdText, AtLeastFourUpperCaseDigitsAndTwosComplementForNegatives) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0000"},           {255, "00FF"},      {0xABC, "0ABC"},       {0xFFFF, "FFFF"},
        {0x10000, "10000"},    {0x12345, "12345"}, {INT_MAX, "7FFFFFFF"}, {-1, "FFFFFFFF"},
        {INT_MIN, "80000000"}, {-256, "FFFFFF00"},
    };
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(NeighbourIdText(id), text) << id;
    }
}

} // namespace

#include "tables/StringTable.h"

#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Printed by gtest when a row differs.
void PrintTo(const StringTableEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.Text << "\", \"" << entry.Note << "\"}";
}

namespace {

using testkit::Bytes;
using Rows = std::vector<StringTableEntry>;

struct TableCase {
    const char* Name;
    Bytes Body;
    Rows Expected;
};

std::ostream& operator<<(std::ostream& out, const TableCase& c) {
    return out << c.Name;
}

// Rows of the given texts without notes.
Rows Texts(std::initializer_list<const char*> texts) {
    Rows rows;
    for (const char* text : texts) {
        rows.push_back({text, ""});
    }
    return rows;
}

std::vector<TableCase> Cases() {
    return {
        // Counted tables: big-endian count, length byte, exactly that many bytes.
        {"CountedTexts", testkit::CountedStringTable({"abc", "", "de"}), Texts({"abc", "", "de"})},
        {"CountedZeroBytesCountButAreNotShown",
         {0x00, 0x02, 0x04, 'a', 0x00, 'b', 0x00, 0x01, 'c'},
         Texts({"ab", "c"})},
        {"CountedEmptyTextTakesOnlyItsLengthByte",
         {0x00, 0x03, 0x00, 0x01, 'x', 0x00},
         Texts({"", "x", ""})},
        {"CountedEightBitBytesKept", testkit::CountedStringTable({"caf\xE9"}), Texts({"caf\xE9"})},
        {"CountedTwoZeroBytesIsEmpty", {0x00, 0x00}, {}},
        {"CountedTextCutByBodyEnd", {0x00, 0x01, 0x05, 'a', 'b'}, Texts({"ab"})},
        {"CountedEntriesBeyondBodyAreEmpty", {0x00, 0x03, 0x02, 'a', 'b'}, Texts({"ab", "", ""})},
        // 0x01FF: byte 1 is 0xFF, but 0x01 is no format byte, so this is a count of 511.
        {"CountedLowByteFFIsACount",
         {0x01, 0xFF, 0x01, 'q'},
         [] {
             Rows rows(511);
             rows[0].Text = "q";
             return rows;
         }()},
        {"CountedFBFFIsACount", {0xFB, 0xFF}, Rows(0xFBFF)},

        // Formatted 0xFFFF: texts only.
        {"FFFFTexts", testkit::FormattedStringTable(0xFFFF, {{"one"}, {"two"}}),
         Texts({"one", "two"})},
        {"FFFFEmptyTextReadAtItsPlace",
         {0xFF, 0xFF, 0x03, 0x00, 'a', 0x00, 0x00, 'b', 0x00},
         Texts({"a", "", "b"})},
        {"FFFFTextWithoutTerminatorEndsAtBodyEnd",
         {0xFF, 0xFF, 0x02, 0x00, 'a', 'b'},
         Texts({"ab", ""})},

        // Formatted 0xFFFE: text and note.
        {"FFFETextsAndNotes",
         testkit::FormattedStringTable(0xFFFE, {{"t1", "n1"}, {"t2", "n2"}}),
         {{"t1", "n1"}, {"t2", "n2"}}},
        {"FFFEEmptyNotesAndTexts",
         testkit::FormattedStringTable(0xFFFE, {{"a", ""}, {"", ""}, {"", "n"}, {"b", "m"}}),
         {{"a", ""}, {"", ""}, {"", "n"}, {"b", "m"}}},
        {"FFFENoteCutByBodyEnd", {0xFE, 0xFF, 0x01, 0x00, 'a', 0x00, 'n', 'o'}, {{"a", "no"}}},

        // Formatted 0xFFFD: a leading byte, never shown, then text and note; 0xFFFC: sets of
        // entries, each text and note after its length.
        {"FFFDLeadingByteNotShown",
         testkit::FormattedStringTable(0xFFFD, {{"a", "x", 1}, {"b", "", 0}, {"c", "z", 0xFF}}),
         {{"a", "x"}, {"b", ""}, {"c", "z"}}},
        {"FFFDZeroLeadingByteReadAtItsPlace",
         {0xFD, 0xFF, 0x02, 0x00, 0x01, 'a', 0x00, 'x', 0x00, 0x00, 'b', 0x00, 0x00},
         {{"a", "x"}, {"b", ""}}},
        {"FFFCSetsOfEntriesWithLengths",
         testkit::LanguageSetsTable({{{"a", "x", 1}, {"", "y", 1}}, {}, {{"b", "", 3}}}),
         {{"a", "x"}, {"", "y"}, {"b", ""}}},
        {"FFFCTextCutByBodyEnd", {0xFC, 0xFF, 1, 1, 0, 0, 5, 'a', 'b'}, {{"ab", ""}}},
        {"FFFCCountsBeyondTheBodyMakeNoEntries",
         {0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 'a', 0},
         {{"a", ""}}},
        {"FormattedEntriesBeyondBodyAreEmpty",
         {0xFD, 0xFF, 0x03, 0x00, 0x01, 'a', 0x00},
         {{"a", ""}, {"", ""}, {"", ""}}},
        {"FormattedCountZero", {0xFF, 0xFF, 0x00, 0x00, 'x', 0x00}, {}},
        {"FormattedCount65535OnEmptyBody", {0xFF, 0xFF, 0xFF, 0xFF}, Rows(0xFFFF)},

        // Bodies too short to hold their own count have no entries.
        {"EmptyBody", {}, {}},
        {"OneByte", {0x05}, {}},
        {"FormattedHeaderCut", {0xFF, 0xFF, 0x01}, {}},
    };
}

class StringTableLayouts : public testing::TestWithParam<TableCase> {};

TEST_P(StringTableLayouts, RowsAreTheEntriesInBodyOrder) {
    const TableCase& c = GetParam();
    EXPECT_EQ(ReadStringTable(c.Body), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Bodies, StringTableLayouts, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// 255 counted entries put 0xFF in byte 1 of the count; every entry must still come out.
TEST(StringTable, CountedTableOf255EntriesIsNotTakenForFormatted) {
    std::vector<std::string> texts;
    Rows expected;
    for (int i = 0; i < 255; ++i) {
        texts.push_back("s" + std::to_string(i));
        expected.push_back({texts.back(), ""});
    }
    const Bytes body = testkit::CountedStringTable(texts);
    ASSERT_EQ(body[1], 0xFF);
    EXPECT_EQ(ReadStringTable(body), expected);
}

TEST(StringTable, ReadsTheBodyOfAChunkRecord) {
    CIFFType chunk;
    chunk.Data = std::make_shared<const Bytes>(testkit::FormattedStringTable(0xFFFF, {{"hi"}}));
    EXPECT_EQ(ReadStringTable(chunk), Texts({"hi"}));
    EXPECT_TRUE(ReadStringTable(CIFFType{}).empty());
}

// Only 0xFC-0xFF in front of 0xFF is a format; with every other byte 0 the header is a count.
TEST(StringTable, OnlyFCToFFBeforeFFMakesAFormattedTable) {
    for (unsigned byte0 = 0; byte0 <= 0xFF; ++byte0) {
        const Bytes body = {static_cast<std::uint8_t>(byte0), 0xFF, 0x01, 0x00, 0x01, 'a', 0x00};
        const Rows rows = ReadStringTable(body);
        if (byte0 >= 0xFC) {
            ASSERT_EQ(rows.size(), 1U) << "byte 0 = " << byte0;
            continue;
        }
        ASSERT_EQ(rows.size(), (byte0 << 8U) | 0xFFU) << "byte 0 = " << byte0;
        // Length 1 takes the zero byte (not shown), length 1 takes 'a', length 0 is empty.
        EXPECT_EQ(rows[0].Text, "");
        EXPECT_EQ(rows[1].Text, "a");
        EXPECT_EQ(rows[2].Text, "");
    }
}

} // namespace

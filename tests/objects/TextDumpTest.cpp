/*
 * Checks the plain-text form of the views: field rows, hex dumps, string tables and neighbour
 * lists. Each function returns one string per line with tabs between the cells, so the expected
 * lines are written out in full.
 */
#include "objects/TextDump.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lines = std::vector<std::string>;

TEST(TextDump, FieldRowsAreTabSeparatedAndUnverifiedOnesSaySo) {
    const FieldRows rows = {
        {"version", "2"},
        {.Field = "label 0",
         .Value = "one [6F 6E 65]",
         .Meaning = "at byte 16",
         .Unverified = true},
    };
    // An empty meaning still leaves its tab, and only an unverified row gets a fourth cell.
    EXPECT_EQ(FieldLines(rows),
              (Lines{"version\t2\t", "label 0\tone [6F 6E 65]\tat byte 16\t(unverified)"}));
}

TEST(TextDump, ControlBytesInACellAreEscapedSoEveryLineIsOneRow) {
    // The backslash itself is doubled, so an escape can't be confused with the same characters in
    // the stored text.
    EXPECT_EQ(EscapedCell("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
    // The explicit length 5 keeps the zero byte; without it the string would end after 'x'.
    EXPECT_EQ(EscapedCell(std::string("x\0y\x1F\x7F", 5)), "x\\x00y\\x1F\\x7F");
    EXPECT_EQ(EscapedCell("Caf\xE9 \x80"), "Caf\xE9 \x80") << "8-bit text stays as stored";
}

TEST(TextDump, HexLinesShowOffsetBytesAndText) {
    // Eighteen bytes fill one line of 16 and leave two for a second line at offset 0x10. The tab
    // shows as 09 in the hex part and as a dot in the text.
    std::vector<std::uint8_t> bytes(18, 'A');
    bytes[1] = '\t';
    const HexDump dump(std::make_shared<const std::vector<std::uint8_t>>(bytes), 500);
    EXPECT_EQ(HexLines(dump),
              (Lines{"00000000\t41 09 41 41 41 41 41 41 41 41 41 41 41 41 41 41\tA.AAAAAAAAAAAAAA",
                     "00000010\t41 41\tAA"}));
}

TEST(TextDump, StringTablesShowTheLanguageColumnOnlyWhereTheTableStoresOne) {
    const std::vector<LanguageEntry> plain = {{{"Hello", ""}}, {{"World", "note"}}};
    EXPECT_EQ(StringTableLines(plain), (Lines{"#\tString\tNote", "0\tHello\t", "1\tWorld\tnote"}));
    // One stored language is enough to add the column; the entry without one leaves its cell
    // empty, and code 42, which has no known name, is shown as a number.
    const std::vector<LanguageEntry> languages = {
        {{"Sit", "note"}, 1}, {{"Assis", ""}, 3}, {{"x", ""}, 42}, {{"", ""}, std::nullopt}};
    EXPECT_EQ(StringTableLines(languages),
              (Lines{"#\tString\tNote\tLanguage", "0\tSit\tnote\tUS English", "1\tAssis\t\tFrench",
                     "2\tx\t\t42", "3\t\t\t"}));
}

TEST(TextDump, NeighbourLinesShowTheIdAsTheGridDoes) {
    // IDs are padded to at least four hex digits, and -1 appears as its 32-bit pattern.
    EXPECT_EQ(NeighbourLines({{"Ada", 255}, {"Bo", -1}}),
              (Lines{"#\tName\tID", "0\tAda\t00FF", "1\tBo\tFFFFFFFF"}));
}

} // namespace

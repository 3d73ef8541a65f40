/*
 * Checks which language each string table entry is given, for table formats that store one and for
 * those that do not. Tables built by testkit or from literal bytes go through
 * ReadStringTableLanguages, and the results are compared as whole entries or handed on to the
 * functions that name, collect and filter languages. A language is optional throughout: an entry
 * without one holds std::nullopt, which is kept apart from each stored number.
 */
#include "tables/StringTable.h"

#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

#include <ostream>

// Declared outside the unnamed namespace so that gtest finds it by the type of its argument.
void PrintTo(const LanguageEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.Entry.Text << "\", \"" << entry.Entry.Note << "\", ";
    // Converted to int because a std::uint8_t is streamed as a character, and language 1 would
    // print as a control code.
    if (entry.Language) {
        *out << static_cast<int>(*entry.Language);
    } else {
        *out << "none";
    }
    *out << "}";
}

namespace {

using testkit::Bytes;
using testkit::FormattedStringTable;
using Entries = std::vector<LanguageEntry>;

TEST(StringLanguages, TablesWithALeadingByteCarryItAsTheLanguage) {
    // One expected list serves both formats, so they must agree once the stored language has been
    // adjusted. 200 has no name of its own but is still kept as a number.
    const Entries expected = {
        {{"Sit", "n"}, 1}, {{"Assis", ""}, 3}, {{"Sitzen", "m"}, 4}, {{"?", ""}, 200}};
    EXPECT_EQ(ReadStringTableLanguages(FormattedStringTable(
                  0xFFFD, {{"Sit", "n", 1}, {"Assis", "", 3}, {"Sitzen", "m", 4}, {"?", "", 200}})),
              expected);
    // 0xFFFC stores the language less one, a set of entries per language.
    EXPECT_EQ(
        ReadStringTableLanguages(testkit::LanguageSetsTable(
            {{{"Sit", "n", 1}}, {}, {{"Assis", "", 3}}, {{"Sitzen", "m", 4}, {"?", "", 200}}})),
        expected);
    // A 0xFFFD table's 0 is US English too.
    EXPECT_EQ(ReadStringTableLanguages(FormattedStringTable(0xFFFD, {{"Hi", "", 0}}))[0].Language,
              1);
}

// "B2 31" is 6322: the low seven bits first, a set top bit for another byte.
TEST(StringLanguages, AnFffcLengthIsStoredInSevenBitGroups) {
    // B2 without its top bit is 0x32, or 50, and 0x31 is 49, so the length is 50 + 49 * 128 =
    // 6322.
    const std::string text(6322, 'x');
    // Checks the writer against known bytes first. Otherwise a mistake shared by writer and reader
    // would go unnoticed in the round trip.
    EXPECT_EQ(testkit::GroupedLength(text.size()), (Bytes{0xB2, 0x31}));
    const Entries entries =
        ReadStringTableLanguages(testkit::LanguageSetsTable({{{text, "note", 2}}}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].Entry.Text, text);
    EXPECT_EQ(entries[0].Entry.Note, "note");
    EXPECT_EQ(entries[0].Language, 2);
    // A length ends after five groups, and the text takes the bytes present.
    const Bytes endless = {0xFC, 0xFF, 1, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x80, 'a'};
    // FF FF FF FF 80 are the five groups, although the last one still has its top bit set. They
    // give 2^28 - 1, far more than the two bytes left, so the text is those two: 80 and 'a'.
    const Entries cut = ReadStringTableLanguages(endless);
    ASSERT_EQ(cut.size(), 1U);
    // The literal is split because "\x80a" would be read as one hexadecimal escape that includes
    // the 'a'.
    EXPECT_EQ(cut[0].Entry.Text, "\x80"
                                 "a");
}

TEST(StringLanguages, TablesWithoutALeadingByteHaveNoLanguage) {
    // One body for each format without a language byte. The result must be std::nullopt and not 1,
    // which is what a stored 0 means in a 0xFFFD table.
    const std::vector<Bytes> bodies = {
        testkit::CountedStringTable({"a", "b"}),
        FormattedStringTable(0xFFFF, {{"a"}, {"b"}}),
        FormattedStringTable(0xFFFE, {{"a", "x"}, {"b", "y"}}),
    };
    for (const Bytes& body : bodies) {
        const Entries entries = ReadStringTableLanguages(body);
        ASSERT_EQ(entries.size(), 2U);
        for (const LanguageEntry& entry : entries) {
            EXPECT_EQ(entry.Language, std::nullopt) << entry.Entry.Text;
        }
    }
}

// The entries are those of the prescribed table view, whatever the layout.
TEST(StringLanguages, EntriesAreTheSameAsTheTableViewReads) {
    // Includes awkward tables: two announce more entries than they hold, and the last stops after
    // 'a' with no zero byte behind it. Both readers have to treat these alike.
    const std::vector<Bytes> bodies = {
        testkit::CountedStringTable({"a", "", "c"}, 5),
        FormattedStringTable(0xFFFD, {{"a", "x", 1}, {"", "y", 0}, {"c", "", 2}}, 4),
        FormattedStringTable(0xFFFE, {{"a", "x"}}),
        {0xFD, 0xFF, 0x02, 0x00, 0x01, 'a'},
    };
    for (const Bytes& body : bodies) {
        std::vector<StringTableEntry> entries;
        for (const LanguageEntry& entry : ReadStringTableLanguages(body)) {
            entries.push_back(entry.Entry);
        }
        EXPECT_EQ(entries, ReadStringTable(body));
    }
}

TEST(StringLanguages, EntriesAnnouncedBeyondTheBodyHaveNoLanguage) {
    // Three entries are announced and one is stored. The missing two still appear, so positions
    // match the announced count, but they get no language.
    const Entries entries =
        ReadStringTableLanguages(FormattedStringTable(0xFFFD, {{"a", "", 2}}, 3));
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].Language, 2);
    EXPECT_EQ(entries[1].Language, std::nullopt);
    EXPECT_EQ(entries[2].Language, std::nullopt);
}

TEST(StringLanguages, LanguageNamesFollowTheGameNumbering) {
    // Numbers outside 1 to 20 come back as digits. That includes 0: reading it as US English is
    // done when a 0xFFFD table is read, not when a language is named.
    const std::vector<std::pair<std::uint8_t, std::string>> names = {
        {1, "US English"},
        {2, "UK English"},
        {3, "French"},
        {4, "German"},
        {5, "Italian"},
        {6, "Spanish"},
        {7, "Dutch"},
        {8, "Danish"},
        {9, "Swedish"},
        {10, "Norwegian"},
        {11, "Finnish"},
        {12, "Hebrew"},
        {13, "Russian"},
        {14, "Portuguese"},
        {15, "Japanese"},
        {16, "Polish"},
        {17, "Simplified Chinese"},
        {18, "Traditional Chinese"},
        {19, "Thai"},
        {20, "Korean"},
        {0, "0"},
        {21, "21"},
        {255, "255"},
    };
    for (const auto& [language, name] : names) {
        EXPECT_EQ(LanguageName(language), name) << static_cast<int>(language);
    }
}

TEST(StringLanguages, TheFilterKeepsTheEntriesOfOneLanguageOrAll) {
    const Entries entries = {
        {{"a", ""}, 1}, {{"b", ""}, 3}, {{"c", ""}, 1}, {{"d", ""}, std::nullopt}, {{"e", ""}, 20}};
    // Language 1 occurs twice but is listed once, and the entry without a language adds nothing.
    EXPECT_EQ(LanguagesOf(entries), (std::vector<std::uint8_t>{1, 3, 20}));
    // An empty filter means all entries, including the one without a language. It does not select
    // the entries that lack one.
    EXPECT_EQ(EntriesInLanguage(entries, std::nullopt), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    // The results are positions in the full list and not copies, so a caller can get back to the
    // original entry.
    EXPECT_EQ(EntriesInLanguage(entries, 1), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(EntriesInLanguage(entries, 20), (std::vector<std::size_t>{4}));
    EXPECT_TRUE(EntriesInLanguage(entries, 7).empty());
    EXPECT_TRUE(LanguagesOf(ReadStringTableLanguages(testkit::CountedStringTable({"x"}))).empty());
}

} // namespace

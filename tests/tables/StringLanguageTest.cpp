#include "tables/StringTable.h"

#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const LanguageEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.Entry.Text << "\", \"" << entry.Entry.Note << "\", ";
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
    for (const std::uint16_t format : {0xFFFD, 0xFFFC}) {
        const Bytes body = FormattedStringTable(
            format, {{"Sit", "n", 1}, {"Assis", "", 3}, {"Sitzen", "m", 4}, {"?", "", 200}});
        const Entries expected = {
            {{"Sit", "n"}, 1}, {{"Assis", ""}, 3}, {{"Sitzen", "m"}, 4}, {{"?", ""}, 200}};
        EXPECT_EQ(ReadStringTableLanguages(body), expected) << std::hex << format;
    }
}

TEST(StringLanguages, TablesWithoutALeadingByteHaveNoLanguage) {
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
    const Entries entries =
        ReadStringTableLanguages(FormattedStringTable(0xFFFD, {{"a", "", 2}}, 3));
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].Language, 2);
    EXPECT_EQ(entries[1].Language, std::nullopt);
    EXPECT_EQ(entries[2].Language, std::nullopt);
}

TEST(StringLanguages, LanguageNamesFollowTheGameNumbering) {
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
    EXPECT_EQ(LanguagesOf(entries), (std::vector<std::uint8_t>{1, 3, 20}));
    EXPECT_EQ(EntriesInLanguage(entries, std::nullopt), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(EntriesInLanguage(entries, 1), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(EntriesInLanguage(entries, 20), (std::vector<std::size_t>{4}));
    EXPECT_TRUE(EntriesInLanguage(entries, 7).empty());
    EXPECT_TRUE(LanguagesOf(ReadStringTableLanguages(testkit::CountedStringTable({"x"}))).empty());
}

} // namespace

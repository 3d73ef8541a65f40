#include "tables/LanguageText.h"

#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageText, EachLanguageIsDecodedInItsOwnCodePage) {
    const struct {
        std::optional<std::uint8_t> Language;
        int CodePage;
        std::string Stored;
        std::string Utf8;
    } cases[] = {
        {15, 932, "\x82\xA0", "\xE3\x81\x82"},                     // Japanese
        {16, 1250, "\xB9\xE6", "\xC4\x85\xC4\x87"},                // Polish
        {17, 936, "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD"}, // Simplified Chinese
        {18, 950, "\xA7\x41\xA6\x6E", "\xE4\xBD\xA0\xE5\xA5\xBD"}, // Traditional Chinese
        {19, 874, "\xA1", "\xE0\xB8\x81"},                         // Thai
        {20, 949, "\xC7\xD1", "\xED\x95\x9C"},                     // Korean
        {3, 1252, "Caf\xE9", "Caf\xC3\xA9"},                       // French
        {1, 1252, "\x80", "\xE2\x82\xAC"},                         // US English
        {std::nullopt, 1252, "\xB9\xE6", "\xC2\xB9\xC3\xA6"},      // no language
        {21, 1252, "\xB9", "\xC2\xB9"},                            // not a language
        {15, 932, "plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CodePage);
        EXPECT_EQ(CodePageOf(c.Language), c.CodePage);
        EXPECT_EQ(LanguageTextToUtf8(c.Stored, c.Language), c.Utf8);
    }
}

// Every byte stays accounted for: a sequence the code page does not hold is one replacement
// character per byte, and what follows is decoded as usual.
TEST(LanguageText, BytesTheCodePageDoesNotHoldBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(LanguageTextToUtf8("\xA7 x\xA7\x41", 18), replacement + " x\xE4\xBD\xA0");
    EXPECT_EQ(LanguageTextToUtf8("a\x82", 15), "a" + replacement);
}

// Longer than one pass of the converter's buffer.
TEST(LanguageText, ALongTextIsDecodedWhole) {
    std::string stored;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        stored += "\x82\xA0";
        expected += "\xE3\x81\x82";
    }
    EXPECT_EQ(LanguageTextToUtf8(stored + "\x82", 15), expected + "\xEF\xBF\xBD");
}

TEST(LanguageText, TableEntriesAreDecodedInTheirLanguage) {
    const auto entries = ReadStringTableLanguages(testkit::LanguageSetsTable(
        {{{"Caf\xE9", "", 3}}, {{"\x82\xA0", "\xB9", 15}}, {{"\xB9", "", 16}}}));
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(EntryTextUtf8(entries[0]), "Caf\xC3\xA9");
    EXPECT_EQ(EntryTextUtf8(entries[1]), "\xE3\x81\x82");
    EXPECT_EQ(EntryNoteUtf8(entries[1]), "\xEF\xBD\xB9"); // a half-width katakana in 932
    EXPECT_EQ(EntryTextUtf8(entries[2]), "\xC4\x85");
}

} // namespace

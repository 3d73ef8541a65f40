/*
 * Checks that stored entry names become relative paths that are usable and stay below the
 * extraction folder. Two tables compare exact results, one for names that are kept and one for
 * names that must change, and a last test runs through short combinations of awkward characters.
 * StaysInside judges where a path leads and HasOnlyPlainParts judges each of its parts; a result
 * has to pass both, since each accepts paths the other rejects.
 */
#include "archive/ExtractionName.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Whether the path, put below `folder`, names something inside it (never the folder itself).
bool StaysInside(const std::filesystem::path& folder, const std::string& relative) {
    // Works on the text of the paths alone, so the folder need not exist. With /chosen/folder,
    // "../x" becomes /chosen/x, which is "../x" relative to the folder and fails on its first
    // part.
    const std::filesystem::path joined = (folder / relative).lexically_normal();
    const std::filesystem::path back = joined.lexically_relative(folder);
    // A leading slash is tested separately because joining an absolute path replaces the folder.
    // The check that back is not empty must come before its first part is read.
    return !relative.empty() && relative.front() != '/' && !back.empty() && back != "." &&
           *back.begin() != "..";
}

bool HasOnlyPlainParts(const std::string& relative) {
    // An empty path has no parts and passes this loop; StaysInside is what rejects it.
    for (const auto& part : std::filesystem::path(relative)) {
        const std::string text = part.string();
        // A trailing slash yields an empty last part, so "a/" fails. The zero byte is appended as
        // a string of its own because a literal would end at it.
        if (text.empty() || text == "." || text == ".." || text.size() > MaxPathPartBytes ||
            text.find_first_of(std::string("<>:\"|?*\\\x7F") + std::string(1, '\0')) !=
                std::string::npos) {
            return false;
        }
        for (const char c : text) {
            // Where char is signed, UTF-8 bytes such as C3 are negative and would count as control
            // characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
    }
    return true;
}

TEST(ExtractionName, KeepsHonestNamesAndTheirSubFolders) {
    const struct {
        std::string Stored;
        std::string Expected;
    } cases[] = {
        {"chair.iff", "chair.iff"},
        {"objects/chairs/chair.iff", "objects/chairs/chair.iff"},
        {"objects\\chairs\\chair.iff", "objects/chairs/chair.iff"},
        {"mixed/sep\\arated.iff", "mixed/sep/arated.iff"},
        {"Caf\xE9 \x80.iff", "Caf\xC3\xA9 \xE2\x82\xAC.iff"}, // Windows-1252 shown as UTF-8
        {"..hidden/.config", "..hidden/.config"},
        {"CONSOLE.iff", "CONSOLE.iff"},
        {"COM10", "COM10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        const ExtractionName name = SafeExtractionName(c.Stored, 3);
        EXPECT_EQ(name.RelativePath, c.Expected);
        // Turning backslashes into slashes or Windows-1252 into UTF-8 does not count as renaming.
        // CONSOLE and COM10 only begin like reserved device names, so they stay as they are.
        EXPECT_FALSE(name.Renamed);
    }
}

TEST(ExtractionName, HostileNamesNeverLeadOutsideTheFolder) {
    const std::string longPart(300, 'a');
    const struct {
        std::string Stored;
        std::string Expected;
    } cases[] = {
        {"/etc/passwd", "etc/passwd"},
        {"\\\\server\\share\\x.iff", "server/share/x.iff"},
        {"C:\\Windows\\system.ini", "Windows/system.ini"},
        {"c:relative.iff", "relative.iff"},
        {"../../outside.iff", "outside.iff"},
        {"objects/../../../outside.iff", "objects/outside.iff"},
        {"..\\..\\outside.iff", "outside.iff"},
        {"a//b///c", "a/b/c"},
        {"./here/./file", "here/file"},
        {"dots.../spaces   /end. .", "dots/spaces/end"},
        {"...", "entry-7"},
        {"", "entry-7"},
        {"/", "entry-7"},
        {"../..", "entry-7"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"line\nbreak\ttab\x1B\x7F", "line_break_tab__"},
        {"what?<is>:this|\"*", "what__is__this___"},
        {"objects/CON", "objects/_CON"},
        {"nul.iff", "_nul.iff"},
        {"Com1.far", "_Com1.far"},
        {"lpt9", "_lpt9"},
        {"aux.  ", "_aux"},
        {"COM\xB9.iff", "_COM\xC2\xB9.iff"},
        {longPart + "/x", std::string(MaxPathPartBytes, 'a') + "/x"},
        // 200 letters then characters of 3 UTF-8 bytes: cut at a character's end.
        {std::string(200, 'b') + std::string(30, '\x80'), std::string(200, 'b') +
                                                              [] {
                                                                  // Byte 80 is the euro sign in Windows-1252 and takes
                                                                  // 3 bytes in UTF-8. After 200 letters, 18 of them
                                                                  // end at 254 bytes and a 19th would end at 257, so
                                                                  // the expected part stops after a whole character.
                                                                  std::string euros;
                                                                  for (int i = 0; i < 18; ++i) {
                                                                      euros += "\xE2\x82\xAC";
                                                                  }
                                                                  return euros;
                                                              }()},
    };
    const std::filesystem::path folder = "/chosen/folder";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The 7 is what appears in the expected "entry-7", the fallback when nothing usable is
        // left of a name.
        const ExtractionName name = SafeExtractionName(c.Stored, 7);
        EXPECT_EQ(name.RelativePath, c.Expected);
        EXPECT_TRUE(name.Renamed);
        EXPECT_TRUE(StaysInside(folder, name.RelativePath));
        EXPECT_TRUE(HasOnlyPlainParts(name.RelativePath));
    }
}

// Every name of two bytes from an alphabet of the characters that matter stays inside.
TEST(ExtractionName, NoShortNameOfDangerousCharactersLeadsOutside) {
    // Eight characters in three nested loops give 512 names of three bytes each.
    const std::string alphabet = std::string("./\\: a") + std::string(1, '\0') + "\x7F";
    const std::filesystem::path folder = "/chosen/folder";
    for (const char a : alphabet) {
        for (const char b : alphabet) {
            for (const char c : alphabet) {
                // The brace list keeps a zero byte as an ordinary character, so the name is three
                // bytes long in every round.
                const std::string stored{a, b, c};
                const ExtractionName name = SafeExtractionName(stored, 0);
                // ASSERT ends the test at the first bad name instead of reporting up to 512 of
                // them.
                ASSERT_TRUE(StaysInside(folder, name.RelativePath)) << stored;
                ASSERT_TRUE(HasOnlyPlainParts(name.RelativePath)) << stored;
            }
        }
    }
}

} // namespace

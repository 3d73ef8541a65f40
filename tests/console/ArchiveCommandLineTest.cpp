/*
 * Exercises the console's archive handling by writing small archives, loose files and folders to
 * temporary paths, running list, extract and dump on them, and comparing exit codes and printed
 * text. The fixture writes one archive of three entries, the last of them damaged on purpose, and
 * its tests read that copy. Expected sizes and offsets are not typed in but taken from a second
 * build of the same fixture data, so the builders must give the same bytes on each call. Some
 * tests call the functions directly with string streams, while others start the program itself
 * through RunProgram and check its exit code and output.
 */
#include "console/ArchiveCommandLine.h"
#include "console/CommandLine.h"
#include "console/CommandLineRequest.h"
#include "console/DumpCommand.h"
#include "console/ProgramRun.h"

#include "iff/Windows1252.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::FarWriter;
using testkit::IffWriter;

// The bytes carry no terminating zero, so "text" makes an entry of 4 bytes, the size the listings
// below expect for readme.txt.
Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Returns the writer rather than bytes, so one test can store Build() inside an archive and
// another can put the same content in a loose file with WriteTo().
IffWriter Chair() {
    IffWriter file;
    file.Chunk("rsmp", 0, "map", testkit::ResourceMapBody(1))
        .Chunk("STR#", 128, "names", Bytes{0xFD, 0xFF, 0, 0})
        .Chunk("SPR2", 1, "chair", Bytes(12, 1))
        .MapAtChunk(0);
    return file;
}

// The order of the entries is part of the fixture: tests ask for data offsets by index and expect
// the listing rows in this order. The last entry gives 3 as a size that disagrees with its real
// content, which is what makes it list as damaged and fail to extract.
FarWriter Archive() {
    FarWriter archive;
    archive.Entry("objects\\chair.iff", Chair().Build())
        .Entry("readme.txt", Text("text"))
        .Entry({"broken.iff", Chair().Build(), {}, 3, {}, {}});
    return archive;
}

struct Printed {
    int Code = 0;
    std::string Out;
    std::string Errors;
};

// Keeps the two streams apart, so a test can tell a failure that prints nothing to the output from
// one that leaves half a listing there.
Printed List(const std::string& path, const std::vector<std::string>& entries = {}) {
    std::ostringstream out;
    std::ostringstream errors;
    const int code = ListPath(path, entries, out, errors);
    return {code, out.str(), errors.str()};
}

// Empty lines in the middle are kept, but the final newline adds none: "a\n\nb\n" gives "a", ""
// and "b". The row indexes and line counts in the tests rest on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The count is tested first, so an empty text returns false before back() is reached, which must
// not be called on an empty string.
bool OneLine(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
}

class ArchiveCommandLineTest : public ::testing::Test {
protected:
    // The member is constructed before this body runs, so its path is ready to be written to. Each
    // test gets its own fixture and with it a fresh archive.
    ArchiveCommandLineTest() { Archive().WriteTo(archive.Path()); }
    testkit::TempFile archive{".far"};
};

TEST_F(ArchiveCommandLineTest, ListsTheArchivesSummaryAndALinePerEntry) {
    const Printed listed = List(archive.Path());
    EXPECT_EQ(listed.Code, 0);
    EXPECT_EQ(listed.Errors, "");
    // A second build of what the constructor wrote, used only to ask where each entry's data
    // begins.
    const FarWriter written = Archive();
    const auto lines = Lines(listed.Out);
    // Seven lines of summary, the last of them blank, then one row for each of the three entries.
    // This is an ASSERT because the fixed indexes below would run past the end of a shorter
    // listing.
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[0], "--Archive--");
    EXPECT_EQ(lines[1], "File Name: " + archive.Path());
    EXPECT_EQ(lines[4], "Entries: 3");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "objects\\chair.iff\t" + std::to_string(Chair().Build().size()) + "\t" +
                            std::to_string(written.DataOffsetOf(0)));
    EXPECT_EQ(lines[8], "readme.txt\t4\t" + std::to_string(written.DataOffsetOf(1)));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[9].rfind("broken.iff\t", 0), 0U);
    EXPECT_NE(lines[9].find("\tdamaged: its two sizes differ"), std::string::npos) << lines[9];
}

TEST_F(ArchiveCommandLineTest, AnEntryListsAsTheFileExtractedButForItsName) {
    testkit::TempFile extracted;
    Chair().WriteTo(extracted.Path());
    const Printed alone = List(extracted.Path());
    // Both spellings must reach the entry that is stored with a backslash.
    for (const std::string name : {"objects\\chair.iff", "objects/chair.iff"}) {
        const Printed inside = List(archive.Path(), {name});
        EXPECT_EQ(inside.Code, 0);
        EXPECT_EQ(inside.Errors, "");
        auto insideLines = Lines(inside.Out);
        auto aloneLines = Lines(alone.Out);
        ASSERT_EQ(insideLines.size(), aloneLines.size());
        // The heading shows the stored name, backslash included, even when the entry was asked for
        // with a forward slash.
        EXPECT_EQ(insideLines[1], "File Name: " + archive.Path() + "/objects\\chair.iff");
        insideLines.erase(insideLines.begin() + 1);
        aloneLines.erase(aloneLines.begin() + 1);
        EXPECT_EQ(insideLines, aloneLines);
    }
}

TEST_F(ArchiveCommandLineTest, WhatCannotBeListedFailsWithOneLine) {
    testkit::TempFile other(".far");
    // Every call overwrites the same file, and the table below makes its calls while it is being
    // built, before the loop runs. A second row using this lambda would therefore replace the
    // first row's bytes; a further case needs its own file or a write after the loop, as the DBPF
    // one has.
    const auto write = [&](const Bytes& bytes) {
        testkit::WriteFile(other.Path(), bytes);
        return other.Path();
    };
    const struct {
        std::string Name;
        std::string Path;
        std::vector<std::string> Entries;
        std::string Error; // in the one line
    } cases[] = {
        {"missing", "/nonexistent/x.far", {}, "No such file or directory"},
        {"version 3",
         write(FarWriter().Version(3).Build()),
         {},
         "FAR archive version 3 is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Printed printed = List(c.Path, c.Entries);
        EXPECT_EQ(printed.Code, 1);
        EXPECT_TRUE(OneLine(printed.Errors)) << printed.Errors;
        EXPECT_NE(printed.Errors.find(c.Error), std::string::npos) << printed.Errors;
        EXPECT_EQ(printed.Out, "");
    }
    write(testkit::DbpfPackage());
    const Printed package = List(other.Path());
    EXPECT_EQ(package.Code, 1);
    EXPECT_EQ(package.Errors, other.Path() + ": This is a DBPF package, not a file of this game\n");

    // The archive itself is sound here, so each failure comes from the entry: a name it lacks, an
    // entry whose sizes differ, and one that reads well but is not an IFF file.
    const struct {
        std::string Entry;
        std::string Error;
    } entries[] = {
        {"nothing.iff", ": no entry named nothing.iff"},
        {"broken.iff", ": broken.iff: damaged: its two sizes differ"},
        {"readme.txt", "readme.txt: not an IFF 2.5 or 2.0 file"},
    };
    for (const auto& c : entries) {
        SCOPED_TRACE(c.Entry);
        const Printed printed = List(archive.Path(), {c.Entry});
        EXPECT_EQ(printed.Code, 1);
        EXPECT_TRUE(OneLine(printed.Errors)) << printed.Errors;
        EXPECT_NE(printed.Errors.find(c.Error), std::string::npos) << printed.Errors;
    }
    // A loose file that is no archive lists as before.
    testkit::TempFile iff;
    Chair().WriteTo(iff.Path());
    EXPECT_EQ(List(iff.Path()).Code, 0);
}

TEST_F(ArchiveCommandLineTest, AFolderListsAsThePanelListsIt) {
    testkit::TempFile folder{""};
    fs::create_directories(fs::path(folder.Path()) / "GameData");
    fs::copy_file(archive.Path(), fs::path(folder.Path()) / "GameData/Objects.far");
    // The loose file differs from the archived objects\chair.iff in both folder and letter case,
    // and is still expected to override it.
    Chair().WriteTo((fs::path(folder.Path()) / "CHAIR.IFF").string());
    const Printed listed = List(folder.Path());
    EXPECT_EQ(listed.Code, 0);
    const auto lines = Lines(listed.Out);
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[0], "--Folder--");
    const std::string size = std::to_string(Chair().Build().size());
    // Searches all the lines, so the test does not depend on the order of the rows.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CHAIR.IFF\t" + size + "\t(loose file)"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "objects\\chair.iff\t" + size +
                            "\tGameData/Objects.far\toverridden by CHAIR.IFF"),
              lines.end())
        << listed.Out;
}

TEST_F(ArchiveCommandLineTest, ExtractsEveryEntryOrTheOnesNamed) {
    testkit::TempFile target{""};
    std::ostringstream out;
    std::ostringstream errors;
    // One damaged entry makes the exit code 1, yet the two good entries are still written and
    // counted. The target folder does not exist beforehand, so extraction has to create it.
    EXPECT_EQ(ExtractFromArchive(QString::fromStdString(target.Path() + "/new"), archive.Path(), {},
                                 out, errors),
              1)
        << "the damaged entry is not written";
    // The backslash in the stored name becomes a folder level on disk.
    EXPECT_TRUE(fs::exists(target.Path() + "/new/objects/chair.iff"));
    EXPECT_TRUE(fs::exists(target.Path() + "/new/readme.txt"));
    EXPECT_EQ(out.str(), "Extracted 2 of 3 files to " + target.Path() + "/new\n");
    EXPECT_TRUE(OneLine(errors.str())) << errors.str();

    std::ostringstream out2;
    std::ostringstream errors2;
    EXPECT_EQ(ExtractFromArchive(QString::fromStdString(target.Path() + "/one"), archive.Path(),
                                 {"readme.txt"}, out2, errors2),
              0);
    EXPECT_EQ(errors2.str(), "");
    // Naming one entry leaves the others out, along with the folders they would need. The damaged
    // entry is not touched either, so the code is 0.
    EXPECT_FALSE(fs::exists(target.Path() + "/one/objects"));
    std::ifstream text(target.Path() + "/one/readme.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "text");

    std::ostringstream out3;
    std::ostringstream errors3;
    EXPECT_EQ(ExtractFromArchive(QString::fromStdString(target.Path() + "/none"), archive.Path(),
                                 {"nothing.iff"}, out3, errors3),
              1);
    EXPECT_TRUE(OneLine(errors3.str())) << errors3.str();
    // When no entry matches, not even the target folder is created.
    EXPECT_FALSE(fs::exists(target.Path() + "/none"));
}

TEST(ParseArchiveCommandLine, ReadsListEntryAndExtract) {
    using Mode = CommandLineRequest::Mode;
    const struct {
        QStringList Arguments; // after the program name
        Mode What;
        QString File;
        QStringList Entries;
        QString Folder;
    } cases[] = {
        {{"--list", "a.far", "--entry", "x.iff"}, Mode::List, "a.far", {"x.iff"}, ""},
        {{"--list", "a.far", "--entry", "x", "--entry=y"}, Mode::List, "a.far", {"x", "y"}, ""},
        {{"--extract", "out", "a.far"}, Mode::Extract, "a.far", {}, "out"},
        {{"--extract=out", "a.far", "--entry", "x"}, Mode::Extract, "a.far", {"x"}, "out"},
        {{"--extract", "out"}, Mode::Usage, "", {}, ""},
        {{"--extract", "out", "a.far", "b.far"}, Mode::Usage, "", {}, ""},
        {{"--extract", "out", "--list", "a.far"}, Mode::Usage, "", {}, ""},
        {{"--entry", "x", "a.far"}, Mode::Usage, "", {}, ""},
        {{"a.far"}, Mode::Window, "a.far", {}, ""},
    };
    // The program name is put in front because the parser takes the full argument list. The Usage
    // rows cover an extract without an archive, one with two archives, two modes at once, and an
    // entry name without a mode; each must carry an error text, and the other rows must not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const CommandLineRequest request =
            ParseCommandLine(QStringList{QStringLiteral("chunkscope")} + c.Arguments);
        EXPECT_EQ(request.What, c.What);
        EXPECT_EQ(request.File, c.File);
        EXPECT_EQ(request.Entries, c.Entries);
        EXPECT_EQ(request.Folder, c.Folder);
        EXPECT_EQ(request.Error.isEmpty(), c.What != Mode::Usage);
    }
}

// The program itself, without a display.
TEST_F(ArchiveCommandLineTest, TheProgramExitsWithTheCodeOfEachArchiveForm) {
    testkit::TempFile target{""};
    const QString path = QString::fromStdString(archive.Path());
    const QString folder = QString::fromStdString(target.Path());
    const struct {
        QStringList Arguments;
        int Code;
        const char* Out;
    } cases[] = {
        {{"--list", path}, 0, "readme.txt\t4\t"},
        {{"--list", path, "--entry", "objects/chair.iff"}, 0, "#128: \"names\" (STR#)"},
        {{"--list", path, "--entry", "gone.iff"}, 1, ""},
        {{"--extract", folder, path, "--entry", "readme.txt"}, 0, "Extracted 1 of 1 files"},
        {{"--extract", folder, "/nonexistent/x.far"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.Code, c.Code);
        // An empty expected text is contained in any output, so the failing rows check only the
        // exit code and the single error line.
        EXPECT_TRUE(run.Out.contains(c.Out));
        EXPECT_EQ(run.Errors.count('\n'), c.Code == 0 ? 0 : 1) << run.Errors.toStdString();
    }
}

// An entry stored as objects\chair.iff answers to either separator in every mode that takes a
// name, and to neither with another case.
TEST_F(ArchiveCommandLineTest, EveryModeFindsAnEntryByEitherSeparator) {
    const QString path = QString::fromStdString(archive.Path());
    for (const QString& name :
         {QStringLiteral("objects/chair.iff"), QStringLiteral("objects\\chair.iff"),
          QStringLiteral("Objects/chair.iff")}) {
        // Only the spelling with a capital O fails, since matching ignores the kind of separator
        // but not the case. Three names in four modes make twelve runs.
        const int expected = name.startsWith('o') ? 0 : 1;
        testkit::TempFile target{""};
        const QString folder = QString::fromStdString(target.Path());
        for (const QStringList& arguments :
             {QStringList{"--list", path}, QStringList{"--dump", path},
              QStringList{"--extract", folder, path}, QStringList{"--export", folder, path}}) {
            SCOPED_TRACE((arguments.join(' ') + " --entry " + name).toStdString());
            const ProgramRun run =
                RunProgram(arguments + QStringList{QStringLiteral("--entry"), name});
            EXPECT_EQ(run.Code, expected) << run.Errors.toStdString();
        }
    }
}

// A label and an entry name that would set the terminal's title, move the cursor and forge a
// row of a listing: every console mode prints them escaped, each on the one line it belongs to.
TEST(ConsoleText, ControlBytesFromAFileAreEscapedInEveryMode) {
    // 0x9D is a byte Windows-1252 leaves undefined: it would come out as a C1 control.
    const std::string hostile = "\x1B]0;owned\x07\r\n0\tforged\x9D";
    // The expected text holds literal backslashes. The byte 0x9D first becomes U+009D, which is C2
    // 9D in UTF-8, and so appears as two escapes. The tab and line break are escaped too, because
    // raw ones would look like the listing's own columns and rows.
    const std::string escaped = "\\x1B]0;owned\\x07\\x0D\\x0A0\\x09forged\\xC2\\x9D";
    const testkit::TempFile iff;
    testkit::IffWriter().Chunk("STR#", 1, hostile).WriteTo(iff.Path());
    const testkit::TempFile archive(".far");
    testkit::FarWriter()
        .Entry(hostile + ".iff", testkit::IffWriter().Chunk("STR#", 1, hostile).Build())
        .WriteTo(archive.Path());
    const testkit::TempFile folder("");
    std::filesystem::create_directory(folder.Path());

    const std::vector<std::pair<const char*, std::function<int(std::ostream&, std::ostream&)>>>
        modes = {
            {"--list FILE",
             [&](auto& out, auto& errors) { return ListFile(iff.Path(), out, errors); }},
            {"--dump FILE",
             [&](auto& out, auto& errors) { return DumpFile({iff.Path()}, {}, out, errors); }},
            {"--list ARCHIVE",
             [&](auto& out, auto& errors) { return ListPath(archive.Path(), {}, out, errors); }},
            {"--list ARCHIVE --entry NAME",
             [&](auto& out, auto& errors) {
                 // The prefix makes a name the archive does not hold, so the error message has to
                 // repeat it. It is converted first because names are passed in as UTF-8, while
                 // the stored bytes are Windows-1252.
                 return ListPath(archive.Path(), {"no " + Windows1252ToUtf8(hostile)}, out, errors);
             }},
            {"--extract DIR ARCHIVE",
             [&](auto& out, auto& errors) {
                 return ExtractFromArchive(QString::fromStdString(folder.Path()), archive.Path(),
                                           {}, out, errors);
             }},
        };
    for (const auto& [mode, run] : modes) {
        SCOPED_TRACE(mode);
        std::ostringstream out;
        std::ostringstream errors;
        run(out, errors);
        // The modes differ in which stream carries the name, so both are searched together.
        const std::string printed = out.str() + errors.str();
        EXPECT_NE(printed.find(escaped), std::string::npos) << printed;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const auto byte = static_cast<unsigned char>(printed[i]);
            // Newline and tab pass because the listings use them as separators. A C1 control is
            // two bytes in UTF-8, C2 followed by 80 to 9F: C2 9D is caught, while C2 A0, a
            // no-break space, is not. The length check keeps a C2 at the very end from reading
            // past the text.
            const bool control = (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F ||
                                 (byte == 0xC2 && i + 1 < printed.size() &&
                                  static_cast<unsigned char>(printed[i + 1]) >= 0x80 &&
                                  static_cast<unsigned char>(printed[i + 1]) <= 0x9F);
            ASSERT_FALSE(control) << "a raw control byte at " << i << " in " << printed;
        }
    }
}

} // namespace

/*
 * Exercises the console side of the program at three depths: ListFile and ParseCommandLine called
 * directly, ready-made requests handed to RunConsoleRequest, and the built program run through
 * RunProgram. The in-process tests pass string streams for output and errors, so they can tell
 * which text went where. Exit codes tie the levels together: 0 for success, 1 for a file that
 * could not be handled or that a check finds damaged, 2 for a refused command line. The input
 * files are written to temporary paths by IffWriter, so a change to that writer can move these
 * results too.
 */
#include "console/CommandLine.h"
#include "console/CommandLineRequest.h"
#include "console/ProgramRun.h"

#include "testkit/IffWriter.h"
#include "testkit/NamedPipe.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <sstream>

namespace {

TEST(ListFile, PrintsSummaryEntriesAndDetails) {
    testkit::TempFile temp;
    testkit::IffWriter file;
    // The four bytes are the body alone, and the listing must report them as "Data Size: 4": the
    // size it prints leaves out the chunk's header.
    file.Chunk("SPR2", 128, "Main", testkit::Bytes(4, 0));
    file.WriteTo(temp.Path());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(ListFile(temp.Path(), out, errors), 0);
    const std::string text = out.str();
    // One search string spans several lines on purpose: it fixes their order and that nothing
    // comes between the resource map notice, the list of chunks and the details of the first
    // chunk.
    EXPECT_NE(text.find("--Resource Map Not available--\n*File*\n#128: \"Main\" (SPR2)\n"
                        "--Resource--\nType: SPR2\n"),
              std::string::npos);
    EXPECT_NE(text.find("Data Size: 4\n"), std::string::npos);
    EXPECT_TRUE(errors.str().empty());
}

TEST(ListFile, ListsAnIff20File) {
    testkit::TempFile temp;
    testkit::IffWriter().Version20().Chunk("HOUS", 128, "House").WriteTo(temp.Path());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(ListFile(temp.Path(), out, errors), 0);
    EXPECT_NE(out.str().find("IFF Version: 2.0\n"), std::string::npos);
    EXPECT_NE(out.str().find("*File*\n#128: \"House\" (HOUS)\n"), std::string::npos);
    EXPECT_TRUE(errors.str().empty());
}

TEST(ListFile, FailsWithOneLineForUnreadableOrForeignFiles) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(ListFile("/nonexistent/x.iff", out, errors), 1);
    const std::string message = errors.str();
    // Counting line ends checks both that the message is ended and that it stays on one line,
    // without tying the test to the system's wording.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

    testkit::TempFile temp;
    testkit::IffWriter().Signature("RIFF").WriteTo(temp.Path());
    // New streams for the second file: the first pair still holds the earlier message, and a
    // shared error stream would count two line ends.
    std::ostringstream out2;
    std::ostringstream errors2;
    EXPECT_EQ(ListFile(temp.Path(), out2, errors2), 1);
    // A foreign signature fails only after the header has been printed, so exit code 1 does not
    // mean that the output is empty.
    EXPECT_NE(out2.str().find("--Header--\n"), std::string::npos);
    const std::string message2 = errors2.str();
    EXPECT_EQ(std::count(message2.begin(), message2.end(), '\n'), 1);
}

TEST(ListFile, RefusesANamedPipeAtOnce) {
    const testkit::NamedPipe pipe;
    std::ostringstream out;
    std::ostringstream errors;
    // Starts as the success code, so the check for 1 below also shows that ListFile ran to its end
    // and stored its result.
    int code = 0;
    // Opening a pipe for reading normally waits until someone opens it for writing. ListFile must
    // therefore look at the kind of file before it opens it, or the program would hang here.
    EXPECT_FALSE(pipe.BlocksWhile([&] { code = ListFile(pipe.Path(), out, errors); }));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors.str(), "Cannot open file \"" + pipe.Path() + "\". Not a regular file\n");
    // Unlike a file with a foreign signature, the pipe is turned away before any header is
    // printed.
    EXPECT_TRUE(out.str().empty());
}

struct ParseCase {
    QStringList arguments; // after the program name
    // Several forms can lead to one mode; for Help, Version and Usage the file below is expected
    // empty even when the arguments name one, as in "-x a.iff".
    CommandLineRequest::Mode mode;
    QString file;
};

TEST(ParseCommandLine, ReadsEachFormOnce) {
    using Mode = CommandLineRequest::Mode;
    // Rows to keep in mind when changing the parser: "--" ends the options, so a following
    // "--list" is a file name; "-platform" swallows the next word, so "offscreen" is not taken for
    // the file; help wins over a mode given beside it. An option that belongs to one mode is
    // refused in another, and so are two modes at once. The formats depend on the mode: csv is
    // accepted with --objects, json and text with --check, and xml with neither. A thumbnail takes
    // two names, of which the first becomes File.
    const std::vector<ParseCase> cases = {
        {{}, Mode::Window, ""},
        {{"a.iff"}, Mode::Window, "a.iff"},
        {{"--list", "a.iff"}, Mode::List, "a.iff"},
        {{"--list=a.iff"}, Mode::List, "a.iff"},
        {{"a.iff", "--list"}, Mode::List, "a.iff"},
        {{"-list", "a.iff"}, Mode::List, "a.iff"},
        {{"--", "--list"}, Mode::Window, "--list"},
        {{"--help"}, Mode::Help, ""},
        {{"-h", "--list", "a.iff"}, Mode::Help, ""},
        {{"--version"}, Mode::Version, ""},
        {{"-v"}, Mode::Version, ""},
        {{"-platform", "offscreen", "a.iff"}, Mode::Window, "a.iff"},
        {{"-style=fusion", "-reverse", "a.iff"}, Mode::Window, "a.iff"},
        {{"--bogus"}, Mode::Usage, ""},
        {{"--help-all"}, Mode::Usage, ""},
        {{"-x", "a.iff"}, Mode::Usage, ""},
        {{"--list"}, Mode::Usage, ""},
        {{"--list", "a.iff", "b.iff"}, Mode::Usage, ""},
        {{"a.iff", "b.iff"}, Mode::Usage, ""},
        {{"--dump", "a.iff"}, Mode::Dump, "a.iff"},
        {{"--dump=a.iff", "--type", "BHAV", "--id", "4096"}, Mode::Dump, "a.iff"},
        {{"--dump", "a.iff", "b.iff"}, Mode::Usage, ""},
        {{"--dump", "a.iff", "--list", "a.iff"}, Mode::Usage, ""},
        {{"--type", "BHAV", "a.iff"}, Mode::Usage, ""},
        {{"--list", "a.iff", "--id", "1"}, Mode::Usage, ""},
        {{"--dump", "a.iff", "--id", "twelve"}, Mode::Usage, ""},
        {{"--entry", "x.iff", "a.far"}, Mode::Usage, ""},
        {{"--dump", "a.iff", "--id", "0x"}, Mode::Usage, ""},
        {{"--check", "Downloads"}, Mode::Check, "Downloads"},
        {{"--check=Downloads", "--format", "json"}, Mode::Check, "Downloads"},
        {{"--check", "Downloads", "--format=text"}, Mode::Check, "Downloads"},
        {{"--check"}, Mode::Usage, ""},
        {{"--check", "a", "b"}, Mode::Usage, ""},
        {{"--check", "a", "--format", "xml"}, Mode::Usage, ""},
        {{"--check", "a", "--list", "b"}, Mode::Usage, ""},
        {{"--check", "a", "--entry", "x.iff"}, Mode::Usage, ""},
        {{"--format", "json", "a.iff"}, Mode::Usage, ""},
        {{"--objects", "game"}, Mode::Objects, "game"},
        {{"--objects=a.far", "--format", "csv", "--icons", "out", "--language", "3", "--no-cache"},
         Mode::Objects,
         "a.far"},
        {{"--objects", "a.iff", "--format", "xml"}, Mode::Usage, ""},
        {{"--objects", "a.iff", "--language", "21"}, Mode::Usage, ""},
        {{"--objects", "a.iff", "--language", "French"}, Mode::Usage, ""},
        {{"--objects", "a.iff", "b.iff"}, Mode::Usage, ""},
        {{"--objects", "a.iff", "--list", "a.iff"}, Mode::Usage, ""},
        {{"--format", "csv", "a.iff"}, Mode::Usage, ""},
        {{"--no-cache", "--list", "a.iff"}, Mode::Usage, ""},
        {{"--thumbnail", "128", "a.iff", "a.png"}, Mode::Thumbnail, "a.iff"},
        {{"--thumbnail", "128", "a.iff"}, Mode::Usage, ""},
        {{"--thumbnail", "big", "a.iff", "a.png"}, Mode::Usage, ""},
        {{"--thumbnail", "0", "a.iff", "a.png"}, Mode::Usage, ""},
        {{"--thumbnail", "64", "a.iff", "a.png", "--objects", "a.iff"}, Mode::Usage, ""},
        {{"--check", "a", "--objects", "b"}, Mode::Usage, ""},
        {{"--check", "a", "--icons", "out"}, Mode::Usage, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The parser expects the program name as the first element, so it is put before each row's
        // arguments.
        const CommandLineRequest request =
            ParseCommandLine(QStringList{QStringLiteral("chunkscope")} + c.arguments);
        EXPECT_EQ(request.What, c.mode);
        EXPECT_EQ(request.File, c.file);
        // Error and mode go together both ways: a refusal must carry a message, and an accepted
        // request must not.
        EXPECT_EQ(request.Error.isEmpty(), c.mode != Mode::Usage);
    }
}

TEST(ParseCommandLine, ReadsTheChunksOfADump) {
    const struct {
        QStringList arguments; // after --dump a.iff
        // An absent option stays nullopt, which keeps "no filter" apart from a real value. The
        // type keeps the case it was typed in: "bhav" is not turned into "BHAV" here.
        std::optional<std::string> type;
        // The prefix 0x or 0X selects hexadecimal, so 0x1000 gives 4096 and 0X1f gives 1 * 16 + 15
        // = 31. Anything else is decimal, with a sign allowed.
        std::optional<std::int32_t> id;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"--type", "bhav"}, "bhav", std::nullopt},
        {{"--id", "4096"}, std::nullopt, 4096},
        {{"--id=0x1000", "--type=OBJf"}, "OBJf", 4096},
        {{"--id", "0X1f"}, std::nullopt, 31},
        {{"--id", "010"}, std::nullopt, 10}, // not octal
        {{"--id", "-2"}, std::nullopt, -2},
        {{"--entry", "objects/chair.iff", "--type", "OBJD"}, "OBJD", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineRequest request =
            ParseCommandLine(QStringList{"chunkscope", "--dump", "a.iff"} + c.arguments);
        // A refused row ends the test here with the parser's own message, which says more than the
        // mismatched fields after it would.
        ASSERT_EQ(request.What, CommandLineRequest::Mode::Dump) << request.Error.toStdString();
        EXPECT_EQ(request.Entry.isEmpty(), !c.arguments.contains("--entry"));
        EXPECT_EQ(request.Type, c.type);
        EXPECT_EQ(request.Id, c.id);
    }
}

TEST(RunConsoleRequest, AnswersWithTheExitCodeOfEachMode) {
    using Mode = CommandLineRequest::Mode;
    testkit::TempFile temp;
    // A file without chunks is enough: listing and dumping it still succeed and print their fixed
    // headings.
    testkit::IffWriter().WriteTo(temp.Path());
    const QString file = QString::fromStdString(temp.Path());
    // Kept in a named variable because the table below stores only the pointer from c_str(); a
    // temporary would be gone before the loop reads it.
    const std::string version =
        (QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n')
            .toStdString();
    const struct {
        // Filled in by hand as mode, file and error, so these rows test the answer to a request
        // independently of the parser.
        CommandLineRequest request;
        int code;
        const char* out;    // found in the output
        const char* errors; // found in the error output
    } cases[] = {
        {{Mode::List, file, {}}, 0, "*File*\n", ""},
        {{Mode::List, "/nonexistent/x.iff", {}}, 1, "", "Cannot open file"},
        {{Mode::Dump, file, {}}, 0, "--Header--\n", ""},
        {{Mode::Dump, "/nonexistent/x.iff", {}}, 1, "", "Cannot open file"},
        {{Mode::Help, {}, {}}, 0, "--list <FILE>", ""},
        {{Mode::Version, {}, {}}, 0, version.c_str(), ""},
        {{Mode::Usage, {}, "Unknown option 'bogus'."},
         2,
         "",
         "chunkscope: Unknown option 'bogus'.\nUsage: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(RunConsoleRequest(c.request, out, errors), c.code);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(errors.str().find(c.errors), std::string::npos) << errors.str();
        // Every string contains the empty one, so the search above would accept any error text for
        // a row that expects none. Such rows need this check of their own.
        if (*c.errors == '\0') {
            EXPECT_TRUE(errors.str().empty()) << errors.str();
        }
    }
}

// The program itself, with a window platform that does not exist: a console mode that
// touched the display would fail to start.
TEST(Chunkscope, ConsoleModesNeedNoDisplayAndExitWithTheirCode) {
    testkit::TempFile temp;
    testkit::IffWriter().Chunk("STR#", 7, "names", testkit::Bytes(4, 0)).WriteTo(temp.Path());
    const QString file = QString::fromStdString(temp.Path());
    // The same chunk with two body bytes instead of four. The check rows below expect the longer
    // one to pass without a finding and this one to be reported as damaged with exit code 1.
    testkit::TempFile cut;
    testkit::IffWriter().Chunk("STR#", 7, "names", testkit::Bytes(2, 0)).WriteTo(cut.Path());
    const QString damaged = QString::fromStdString(cut.Path());
    const struct {
        QStringList arguments;
        int code;
        // Text to be found somewhere in the standard output. The rows that fail without a report
        // leave it empty and so test the exit code alone; "--id 8" is one, as the file's only
        // chunk has ID 7.
        const char* out;
    } cases[] = {
        {{"--list", file}, 0, "#7: \"names\" (STR#)"},
        {{"--list=" + file}, 0, "#7: \"names\" (STR#)"},
        {{file, "--list"}, 0, "#7: \"names\" (STR#)"},
        {{"--list", "/nonexistent/x.iff"}, 1, ""},
        {{"--dump", file, "--type", "str#"}, 0, "#\tString\tNote\n"},
        {{"--dump", file, "--id", "8"}, 1, ""},
        {{"--bogus", file}, 2, ""},
        {{"--check", file}, 0, "0 errors, 0 warnings, 0 notes in 1 IFF file\n"},
        {{"--check", file, "--format", "json"}, 0, "[]\n"},
        {{"--check", damaged, "--format", "json"},
         1,
         "{\"code\": \"damaged\", \"severity\": \"error\""},
        {{"--check", damaged}, 1, ": error [damaged] "},
        {{"--check", file, "--format", "xml"}, 2, ""},
        {{"--help"}, 0, "Usage: "},
        {{"--version"}, 0, "chunkscope "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.arguments);
        // The program's error text is added to a failure, since the exit code alone would not tell
        // why a process stopped.
        EXPECT_EQ(run.Code, c.code) << run.Errors.toStdString();
        EXPECT_TRUE(run.Out.contains(c.out));
    }
}

} // namespace

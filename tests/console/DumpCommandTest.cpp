#include "console/DumpCommand.h"
#include "console/ProgramRun.h"

#include "iff/MemoryChunkSource.h"
#include "imageio/BmpFile.h"
#include "kinds/ChunkViewLines.h"
#include "testkit/BmpWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using testkit::Bytes;
using Lines = std::vector<std::string>;

// The dump of the demo file as checked in. After a change to the demo or to a view, write it
// anew from the build folder and review the difference:
//   (cd build/default && src/viewer/chunkscope --dump demo.iff) > tests/console/data/demo.dump
std::string ExpectedDemoDump() {
    QFile file(QStringLiteral(CHUNKSCOPE_TEST_DATA "/demo.dump"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// The demo file in a folder of its own, made by its tool; the dump runs in that folder with
// the bare file name, so nothing of the machine's paths shows in it.
class DemoDumpTest : public ::testing::Test {
protected:
    DemoDumpTest() {
        std::filesystem::create_directory(folder.Path());
        QProcess mkdemo;
        mkdemo.start(QStringLiteral(MKDEMO_PROGRAM),
                     {QString::fromStdString(folder.Path() + "/demo.iff")});
        EXPECT_TRUE(mkdemo.waitForFinished(30000));
        EXPECT_EQ(mkdemo.exitCode(), 0);
    }
    // Runs the program in the demo's folder; its output, with the exit code and the errors.
    std::string Run(const QStringList& arguments, int& code, std::string& errors) const {
        const ProgramRun run = RunProgram(arguments, QString::fromStdString(folder.Path()));
        code = run.Code;
        errors = run.Errors.toStdString();
        return run.Out.toStdString();
    }

    testkit::TempFile folder{""};
};

TEST_F(DemoDumpTest, TheDemoDumpsAsCheckedIn) {
    int code = -1;
    std::string errors;
    const std::string dump = Run({"--dump", "demo.iff"}, code, errors);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(errors, "");
    // Compared line by line, so a difference names its line.
    std::istringstream actual(dump);
    std::istringstream expected(ExpectedDemoDump());
    std::string actualLine;
    std::string expectedLine;
    int line = 1;
    while (std::getline(expected, expectedLine)) {
        ASSERT_TRUE(std::getline(actual, actualLine)) << "the dump ends before line " << line;
        ASSERT_EQ(actualLine, expectedLine) << "line " << line;
        ++line;
    }
    EXPECT_FALSE(std::getline(actual, actualLine)) << "more lines than expected: " << actualLine;
}

// One chunk by type (in any case) and ID (in hex here): its block of the whole dump, alone.
TEST_F(DemoDumpTest, OneChunkIsItsBlockOfTheWholeDump) {
    const std::string whole = ExpectedDemoDump();
    const std::string header = "--Resource--\nType: BHAV\nType ID: 0\nResource ID: 4096\n";
    const std::size_t start = whole.find("\n\n" + header);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = whole.find("\n\n", start + 2);
    ASSERT_NE(end, std::string::npos);
    const std::string block = whole.substr(start + 2, end + 1 - (start + 2));
    ASSERT_NE(block.find("call: private 'Main'"), std::string::npos);
    int code = -1;
    std::string errors;
    EXPECT_EQ(Run({"--dump", "demo.iff", "--type", "bhav", "--id", "0x1000"}, code, errors), block);
    EXPECT_EQ(code, 0);

    EXPECT_EQ(Run({"--dump", "demo.iff", "--type", "BHAV", "--id", "1"}, code, errors), "");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors, "demo.iff: no chunk of type BHAV with ID 1\n");
}

// An entry of an archive dumps as the same file on its own would, under its own name.
TEST_F(DemoDumpTest, AnArchiveEntryDumpsAsTheFileItHolds) {
    QFile demo(QString::fromStdString(folder.Path() + "/demo.iff"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray bytes = demo.readAll();
    testkit::FarWriter()
        .Entry("readme.txt", Bytes{'h', 'i'})
        .Entry("objects/demo.iff", Bytes(bytes.begin(), bytes.end()))
        .WriteTo(folder.Path() + "/objects.far");
    std::string expected = ExpectedDemoDump();
    const std::string name = "File Name: demo.iff\n";
    ASSERT_NE(expected.find(name), std::string::npos);
    expected.replace(expected.find(name), name.size(), "File Name: objects/demo.iff\n");
    int code = -1;
    std::string errors;
    EXPECT_EQ(Run({"--dump", "objects.far", "--entry", "objects/demo.iff"}, code, errors),
              expected);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(errors, "");

    const struct {
        QStringList arguments;
        const char* error;
    } failures[] = {
        {{"--dump", "objects.far", "--entry", "readme.txt"},
         "objects.far: readme.txt: not an IFF 2.5 or 2.0 file (the signature does not match)\n"},
        {{"--dump", "objects.far", "--entry", "demo.iff"},
         "objects.far: no entry named demo.iff\n"},
        {{"--dump", "demo.iff", "--entry", "objects/demo.iff"},
         "demo.iff: This is an IFF file, not a FAR archive\n"},
        {{"--dump", "missing.far", "--entry", "x"}, "Cannot open file \"missing.far\"."},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.arguments.join(' ').toStdString());
        Run(failure.arguments, code, errors);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.find(failure.error), 0U) << errors;
    }
}

TEST(DumpFile, AFileThatIsNoIffFileFailsWithOneLine) {
    testkit::TempFile temp;
    testkit::IffWriter().Signature("RIFF").WriteTo(temp.Path());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(DumpFile({temp.Path()}, {}, out, errors), 1);
    EXPECT_NE(out.str().find("--Header--\n"), std::string::npos);
    EXPECT_EQ(errors.str(),
              temp.Path() + ": not an IFF 2.5 or 2.0 file (the signature does not match)\n");

    // A file without chunks dumps its summary alone.
    testkit::IffWriter().WriteTo(temp.Path());
    std::ostringstream empty;
    std::ostringstream none;
    EXPECT_EQ(DumpFile({temp.Path()}, {}, empty, none), 0);
    EXPECT_NE(empty.str().find("--Header--\n"), std::string::npos);
    EXPECT_EQ(empty.str().find("--Resource--"), std::string::npos);
    EXPECT_EQ(none.str(), "");
}

CIFFType Chunk(std::string type, Bytes body) {
    CIFFType chunk;
    chunk.Type = std::move(type);
    chunk.ResourceId = 1;
    chunk.DataOffset = 100;
    chunk.DataSize = static_cast<std::int32_t>(body.size());
    chunk.Data = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
    return chunk;
}

// What a damaged or refused chunk prints: a reason, never more than its bytes hold.
TEST(ChunkViewLines, ChunksTheDecodersRefuseSayWhy) {
    MemoryChunkSource source(Bytes{});
    const std::vector<CIFFType> table;
    const FieldViewContext file(table);
    const auto cut = [](Bytes bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const Bytes bitmap = testkit::BmpBody(testkit::BmpPattern(4, 2, 8));
    // An SPR# header announcing a million sprites with room for the offsets of two.
    Bytes sprites = {0xF8, 0x01, 0, 0, 0x40, 0x42, 0x0F, 0, 1, 0, 0, 0};
    sprites.resize(sprites.size() + 8, 0xFF);
    const struct {
        const char* type;
        Bytes body;
        Lines expected;
    } cases[] = {
        {"FBMP", cut(bitmap, 20), {"Stream read error"}},
        {"BMP_", bitmap, {"-------------------", "BMP Info:", "Width: 4", "Height: 2"}},
        {"SPR#",
         sprites,
         {"Version: 504", "Sprites: 1000000", "Palette: 1", "Sprite 1: not drawn",
          "Sprite 2: not drawn"}},
        {"SPR#", cut(sprites, 6), {"Version: 504", "Sprites: 16960", "Palette: 0"}},
        {"SPR2", Bytes{}, {"Version: -1", "Sprites: -1", "Palette used: -1"}},
        {"DGRP", Bytes{1, 2}, {"Version: 0", "Groups: 0"}},
        // Two groups announced, one present: its rows, then where the body ended.
        {"DGRP",
         Bytes{0x20, 0x4E, 2, 0, 1, 0, 0x10, 3, 0xFD, 0xFF, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"Version: 20000", "Groups: 1", "Group 1: 0 x 0, 1 entries, left front, near",
          "Entry 1: sprite\t5\tSPR2 5", "Entry 1: frame\t0\t",
          "Entry 1: offset\t0, 0\tleft edge, bottom edge in pixels", "Entry 1: flags\t0x0000\t",
          "Entry 1: type\t-3\ta normal sprite",
          "cut short\tthe body ends at byte 20\tbefore the groups and entries its counts "
          "announce"}},
        {"XXXX", Bytes{0x41, 0x00, 0xE9}, {"00000000\t41 00 E9\tA.\xC3\xA9"}},
        {"OBJf", Bytes{}, {"cut short\tthe body ends at byte 0\tbefore the first header field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ChunkViewLines({source, file, &BmpFile::Size}, Chunk(c.type, c.body)),
                  c.expected);
    }
}

} // namespace

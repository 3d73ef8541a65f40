/*
 * Covers exporting from the command line: reading its options, the files it writes, its exit code
 * and error lines, and how inputs of the same name are kept apart. The parser tests stay in
 * process through Parse, while the fixture's tests run the program through Chunkscope and then
 * look into the output folder. The fixture offers the same small palette and sprite as two loose
 * files and as entries of an archive, one of them broken, and is built anew for each test. The
 * last test calls ExportFromCommandLine directly and reads the manifests to see which input went
 * where.
 */
#include "console/ExportCommandLine.h"
#include "console/CommandLineRequest.h"
#include "console/ProgramRun.h"

#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <sstream>

namespace {

// Puts the program name in front, as the parser expects, so that the tests list only what a user
// would type after it.
CommandLineRequest Parse(const QStringList& arguments) {
    return ParseCommandLine(QStringList{QStringLiteral("chunkscope")} + arguments);
}

TEST(ParseCommandLine, ReadsTheExportFolderAndItsFiles) {
    using Mode = CommandLineRequest::Mode;
    // The folder is the value of --export and the remaining words are the inputs in their order,
    // wherever the option stands: in the last form a.iff comes before it and b.far after its
    // value.
    for (const QStringList& arguments : {QStringList{"--export", "out", "a.iff", "b.far"},
                                         QStringList{"--export=out", "a.iff", "b.far"},
                                         QStringList{"a.iff", "--export", "out", "b.far"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLineRequest request = Parse(arguments);
        EXPECT_EQ(request.What, Mode::Export);
        EXPECT_EQ(request.Folder, QStringLiteral("out"));
        EXPECT_EQ(request.Files, (QStringList{"a.iff", "b.far"}));
        EXPECT_TRUE(request.Entry.isEmpty());
    }
    // The backslash belongs to the entry's name inside the archive and must come through the
    // parser unchanged.
    EXPECT_EQ(Parse({"--export", "out", "--entry", "sub\\x.iff", "a.far"}).Entry,
              QStringLiteral("sub\\x.iff"));
    // An export without inputs, one without a folder, and one combined with another mode.
    for (const QStringList& refused : {QStringList{"--export", "out"}, QStringList{"--export"},
                                       QStringList{"--export", "out", "--list", "a.iff"}}) {
        SCOPED_TRACE(refused.join(' ').toStdString());
        const CommandLineRequest request = Parse(refused);
        EXPECT_EQ(request.What, Mode::Usage);
        EXPECT_FALSE(request.Error.isEmpty());
    }
}

TEST(ParseCommandLine, ReadsTheWorkersAndTheSpeedOfAnExport) {
    using Mode = CommandLineRequest::Mode;
    const CommandLineRequest plain = Parse({"--export", "out", "a.iff"});
    // Zero stands for "not given". It cannot be mistaken for a choice, because an explicit "--jobs
    // 0" is refused below.
    EXPECT_EQ(plain.Export.Jobs, 0U);
    EXPECT_FALSE(plain.Export.FastPng);
    const CommandLineRequest chosen = Parse({"--export", "out", "--jobs", "3", "--fast", "a.iff"});
    EXPECT_EQ(chosen.What, Mode::Export);
    EXPECT_EQ(chosen.Export.Jobs, 3U);
    EXPECT_TRUE(chosen.Export.FastPng);
    // 0 and 1025 lie just outside the allowed range of 1 to 1024, and the message repeats the word
    // as typed. The last two rows share one message, whichever of the two options is given without
    // --export.
    const std::vector<std::pair<QStringList, QString>> refused = {
        {{"--export", "out", "--jobs", "0", "a.iff"},
         R"(--jobs needs a number from 1 to 1024, not "0".)"},
        {{"--export", "out", "--jobs", "many", "a.iff"},
         R"(--jobs needs a number from 1 to 1024, not "many".)"},
        {{"--export", "out", "--jobs", "1025", "a.iff"},
         R"(--jobs needs a number from 1 to 1024, not "1025".)"},
        {{"--jobs", "2", "a.iff"}, "--jobs and --fast go with --export."},
        {{"--list", "a.iff", "--fast"}, "--jobs and --fast go with --export."},
    };
    for (const auto& [arguments, error] : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLineRequest request = Parse(arguments);
        EXPECT_EQ(request.What, Mode::Usage);
        EXPECT_EQ(request.Error, error);
    }
}

// The program itself; an export prints nothing on its standard output, and its standard error
// is a pipe, not a terminal.
ProgramRun Chunkscope(const QStringList& arguments) {
    ProgramRun run = RunProgram(arguments);
    // Checked here so that it holds for each run a test makes. A failure is recorded, but the run
    // is still returned and the caller's own checks go on.
    EXPECT_TRUE(run.Out.isEmpty());
    return run;
}

class ExportCommandLineTest : public ::testing::Test {
protected:
    ExportCommandLineTest() {
        // The source folder must exist before the writers below put files in it. The output folder
        // is not made here, so an export has to create it unless a test does so first.
        std::filesystem::create_directory(sources.Path());
        testkit::Spr2Commands rows;
        // A single pixel that uses colour 1 of the palette and is partly transparent, so the
        // exported image can be checked by one value.
        rows.Row().PixelsAlpha({{10, 1, 16}}).End();
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody({RGB(200, 100, 50), RGB(1, 2, 3)}));
        // The two 7s refer to the PALT chunk with ID 7 written above; change them together, or the
        // sprite no longer names the palette it is meant to use.
        file.Chunk("SPR2", 1, "sprite",
                   testkit::Spr2Body({testkit::Spr2Sprite(1, 1, 7, rows.Data())}, 7));
        file.WriteTo(Source("first.iff").toStdString());
        // The same content under another extension: the export folder takes its name from the
        // whole file name, so this becomes second_flr and not second_iff.
        file.WriteTo(Source("second.flr").toStdString());
        testkit::FarWriter archive;
        // The folder part of the entry's name turns into a real folder on export, giving
        // game_far/sub/first_iff.
        archive.Entry("sub\\first.iff", file.Build());
        archive.Entry("second.iff", file.Build());
        testkit::FarWriterEntry broken;
        broken.Name = "broken.iff";
        broken.Data = file.Build();
        // A second size that disagrees with the entry's data. It makes this entry alone fail,
        // while the archive and its other entries stay readable.
        broken.SecondSizeField = 3;
        archive.Entry(broken);
        archive.WriteTo(Source("game.far").toStdString());
    }
    [[nodiscard]] QString Source(const char* name) const {
        return QString::fromStdString(sources.Path()) + '/' + name;
    }
    // An empty name gives the output folder itself, with a slash at its end; the tests pass
    // Out({}) to --export that way.
    [[nodiscard]] QString Out(const QString& file) const {
        return QString::fromStdString(out.Path()) + '/' + file;
    }

    testkit::TempFile sources{""};
    testkit::TempFile out{""};
};

TEST_F(ExportCommandLineTest, ExportsEveryFileQuietlyAndExitsWithZero) {
    const ProgramRun run =
        Chunkscope({"--export", Out({}), Source("first.iff"), Source("second.flr")});
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    for (const char* folder : {"first_iff", "second_flr"}) {
        SCOPED_TRACE(folder);
        // The whole list is compared, sorted by name, so a surplus file fails as much as a missing
        // one: two files for the palette, three images for the one sprite, and the manifest.
        EXPECT_EQ(QDir(Out(folder)).entryList(QDir::Files, QDir::Name),
                  (QStringList{"PALT_7.gpl", "PALT_7.png", "SPR2_1_0.png", "SPR2_1_0_a.png",
                               "SPR2_1_0_z.png", "manifest.json"}));
        const QImage sprite(Out(QStringLiteral("%1/SPR2_1_0.png").arg(folder)));
        // Palette colours count from zero, so index 1 is RGB(1, 2, 3), the second one. The alpha
        // of 127 shows that the transparency reached the image too.
        EXPECT_EQ(sprite.pixel(0, 0), qRgba(1, 2, 3, 127));
    }
}

TEST_F(ExportCommandLineTest, ExitsWithOneAndALinePerFailure) {
    // The second file's export folder cannot be made: a file holds its name.
    ASSERT_TRUE(QDir().mkpath(Out({})));
    // The file may stay empty; that its name is taken is enough to keep a folder of that name from
    // being made.
    QFile blocker(Out(QStringLiteral("second_flr")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile notIff(Source("notes.txt"));
    ASSERT_TRUE(notIff.open(QIODevice::WriteOnly));
    notIff.write("not an IFF file");
    notIff.close();

    // One good input, then three that fail in different ways: not there, not an IFF file, and
    // without a place to write. The good one comes first and the last one still gets its line, so
    // a failure does not end the run.
    const ProgramRun run =
        Chunkscope({"--export", Out({}), Source("first.iff"), Source("missing.iff"),
                    Source("notes.txt"), Source("second.flr")});
    EXPECT_EQ(run.Code, 1);
    // Without trimming, the line end after the last message would yield an empty extra element and
    // the count below would be 4.
    const QList<QByteArray> lines = run.Errors.trimmed().split('\n');
    // Must stop the test on a wrong count, because the lines are read by index afterwards.
    ASSERT_EQ(lines.size(), 3) << run.Errors.toStdString();
    EXPECT_TRUE(lines[0].startsWith("chunkscope: Cannot open file")) << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith("notes.txt: not an IFF 2.5 or 2.0 file (the signature does not match)"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("chunkscope: second_flr: ")) << lines[2].toStdString();
    // What could be written was written.
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("first_iff/manifest.json"))));
}

TEST_F(ExportCommandLineTest, ArchivesExportTheirEntriesOrTheOneNamed) {
    // This run has to come before the export of the whole archive: both write to the same folder,
    // and only now can the absence of second_iff be tested. The broken entry does no harm here,
    // since it is not the one asked for.
    const ProgramRun one =
        Chunkscope({"--export", Out({}), "--entry", "sub\\first.iff", Source("game.far")});
    EXPECT_EQ(one.Code, 0) << one.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("game_far/sub/first_iff/SPR2_1_0.png"))));
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("game_far/second_iff"))));

    const ProgramRun all = Chunkscope({"--export", Out({}), Source("game.far")});
    // The broken entry alone turns the exit code to 1. The folder left by the first run for
    // sub\first.iff is no failure, as there is just one error line.
    EXPECT_EQ(all.Code, 1);
    const QList<QByteArray> lines = all.Errors.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << all.Errors.toStdString();
    EXPECT_TRUE(lines[0].contains("game.far: broken.iff: ")) << lines[0].toStdString();
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("game_far/second_iff/manifest.json"))));
}

// Two files of one name and two entries of one name but for case: each export gets a folder of
// its own, as extraction numbers names, and its manifest says which.
TEST(ExportFromCommandLine, InputsOfOneNameGetFoldersOfTheirOwn) {
    const testkit::TempFile top("");
    const std::string root = top.Path();
    std::filesystem::create_directories(root + "/a");
    std::filesystem::create_directories(root + "/b");
    // The label is what tells the four otherwise equal files apart; it is looked up in the
    // manifests at the end.
    const auto strings = [](const char* label) {
        return testkit::IffWriter().Chunk("STR#", 1, label, testkit::Bytes{0, 0}).Build();
    };
    testkit::WriteFile(root + "/a/objects.iff", strings("first"));
    testkit::WriteFile(root + "/b/objects.iff", strings("second"));
    // The names differ only in case, so on a file system that ignores case their folders would
    // fall together without the number.
    testkit::FarWriter()
        .Entry("same.iff", strings("lower"))
        .Entry("SAME.IFF", strings("upper"))
        .WriteTo(root + "/b/game.far");
    const QString out = QString::fromStdString(root + "/out");
    std::ostringstream errors;
    EXPECT_EQ(ExportFromCommandLine(out,
                                    {QString::fromStdString(root + "/a/objects.iff"),
                                     QString::fromStdString(root + "/b/objects.iff"),
                                     QString::fromStdString(root + "/b/game.far")},
                                    {}, {}, errors, false),
              0)
        << errors.str();
    // The first input of a name keeps it and the next gets " (2)", in the order given. Counting is
    // separate in each parent folder: the archive's second entry is (2) as well, although
    // objects_iff (2) exists one level up.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"objects_iff", "first"},
        {"objects_iff (2)", "second"},
        {"game_far/same_iff", "lower"},
        {"game_far/SAME_IFF (2)", "upper"},
    };
    for (const auto& [folder, label] : expected) {
        SCOPED_TRACE(folder);
        QFile file(out + '/' + QString::fromStdString(folder) + "/manifest.json");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
        // The manifest records the folder relative to the export's root, including the number, so
        // "game_far/SAME_IFF (2)" must match in full.
        EXPECT_EQ(manifest["source"].toObject()["folder"].toString().toStdString(), folder);
        // The folder's name alone would not show a mix-up of two inputs; the label proves whose
        // content lies in it.
        EXPECT_EQ(manifest["chunks"][0]["label"].toString().toStdString(), label);
    }
}

} // namespace

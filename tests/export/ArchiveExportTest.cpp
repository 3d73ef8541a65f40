/*
 * Checks how an archive or a loose file is split into export inputs and what is exported from
 * them. The fixture writes one archive to a temporary file, and Inputs lists it through
 * ExportInputsOf, which returns the readable IFF entries and collects the rest as problem texts.
 * An input goes on to ReadExportSource and ExportAllChunks, with a CapturingWriter in place of the
 * disk. The later tests build their own files, to compare export folders with extraction paths and
 * to cover files outside an archive.
 */
#include "ExportFixture.h"

#include "archive/ExtractionName.h"
#include "export/ExportNames.h"
#include "testkit/FarWriter.h"
#include "testkit/TableWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

testkit::Bytes SmallIff(const char* text) {
    testkit::IffWriter file;
    file.Chunk("STR#", 1, "strings", testkit::CountedStringTable({text}));
    return file.Build();
}

// An archive of an IFF entry in a sub-folder, a text file, an entry whose two sizes differ and
// a second IFF entry whose name climbs out of any folder.
class ArchiveExportTest : public ::testing::Test {
protected:
    ArchiveExportTest() {
        testkit::FarWriter far;
        far.Entry("objects\\chair.iff", SmallIff("chair"));
        far.Entry("readme.txt", testkit::Bytes{'h', 'i'});
        testkit::FarWriterEntry broken;
        broken.Name = "broken.iff";
        broken.Data = SmallIff("broken");
        // The entry's data is longer than 1 byte, so its two size fields disagree and it must be
        // reported as damaged.
        broken.SecondSizeField = 1;
        far.Entry(broken);
        far.Entry("../../caf\xE9.iff", SmallIff("caf\xE9"));
        far.WriteTo(archive.Path());
    }
    std::vector<ExportInput> Inputs(const std::string& entry = {}) {
        // Emptied first, so that afterwards the list holds the problems of this call alone.
        problems.clear();
        return ExportInputsOf(archive.Path(), entry, problems);
    }
    [[nodiscard]] std::string Folder() const { return ExportFolderName(archive.Path()); }

    testkit::TempFile archive{".far"};
    std::vector<std::string> problems;
};

TEST_F(ArchiveExportTest, EveryIffEntryIsAnInputOfItsOwnAndDamageIsAProblem) {
    const std::vector<ExportInput> inputs = Inputs();
    // The listing passes over readme.txt without a problem. Asked for by name, as in the next
    // test, the same entry is one.
    ASSERT_EQ(inputs.size(), 2U);
    EXPECT_EQ(inputs[0].File.Entry, "objects\\chair.iff");
    EXPECT_EQ(inputs[0].Folder, Folder() + "/objects/chair_iff");
    // The leading ../ parts are dropped, and the code page byte 0xE9 becomes C3 A9 in UTF-8.
    EXPECT_EQ(inputs[1].Folder, Folder() + "/caf\xC3\xA9_iff");
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(problems[0].starts_with(archive.Path() + ": broken.iff: ")) << problems[0];

    CapturingWriter writer;
    const ExportSource source = ReadExportSource(inputs[0]);
    const ExportResult result = ExportAllChunks(source, writer);
    EXPECT_TRUE(result.Errors.empty());
    EXPECT_TRUE(writer.unsafe.empty());
    EXPECT_EQ(writer.files.at(Folder() + "/objects/chair_iff/STR#_1.csv"),
              "#,String,Note\r\n0,chair,\r\n");
    const QJsonObject manifest =
        QJsonDocument::fromJson(QByteArray::fromStdString(
                                    writer.files.at(Folder() + "/objects/chair_iff/manifest.json")))
            .object();
    const QJsonObject from = manifest[QStringLiteral("source")].toObject();
    EXPECT_EQ(from[QStringLiteral("path")].toString().toStdString(), archive.Path());
    EXPECT_EQ(from[QStringLiteral("entry")].toString(), QStringLiteral("objects\\chair.iff"));
    // Offsets count from the entry's start, as in the same file extracted.
    EXPECT_EQ(manifest[QStringLiteral("chunks")][0][QStringLiteral("offset")].toInt(), 64);
}

TEST_F(ArchiveExportTest, OneEntryIsChosenByItsName) {
    // The stored name has to be given in full. Its last part finds nothing here, although the
    // export folder is named after that part.
    ASSERT_EQ(Inputs("caf\xC3\xA9.iff").size(), 0U);
    EXPECT_EQ(problems,
              std::vector<std::string>{archive.Path() + ": no entry named caf\xC3\xA9.iff"});

    const std::vector<ExportInput> chosen = Inputs("../../caf\xC3\xA9.iff");
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ReadExportSource(chosen[0]).Summary[1], "File Name: ../../caf\xC3\xA9.iff");

    // Either separator names an entry stored with a backslash.
    for (const std::string name : {"objects/chair.iff", "objects\\chair.iff"}) {
        const std::vector<ExportInput> byName = Inputs(name);
        ASSERT_EQ(byName.size(), 1U) << name;
        EXPECT_EQ(byName[0].File.Entry, "objects\\chair.iff");
    }
    // Letter case counts: the entry is stored with a small o.
    EXPECT_TRUE(Inputs("Objects/chair.iff").empty());

    EXPECT_TRUE(Inputs("readme.txt").empty());
    EXPECT_EQ(problems, std::vector<std::string>{archive.Path() +
                                                 ": readme.txt: not an IFF 2.5 or 2.0 file"});
}

// Names that extraction writes as they are, or cut to fit: the export goes below the same
// sub-folders, in a folder that fits a file system's names too.
TEST(ArchiveExport, EveryEntryExtractionWritesCanBeExported) {
    // Each pair is a stored name and the folder expected below the archive's own. One part of a
    // path holds at most 255 bytes: 255 letters without an extension are cut to 248 to make room
    // for the 7 of _export, while 251 letters with .iff fit as 251 + 4.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"textures..old/chair.iff", "textures..old/chair_iff"},
        {"a. b/c.iff", "a. b/c_iff"},
        {std::string(255, 'n'), std::string(248, 'n') + "_export"},
        {std::string(251, 'e') + ".iff", std::string(251, 'e') + "_iff"},
        {std::string(300, 'l') + "/x.iff", std::string(255, 'l') + "/x_iff"},
        {"sub/\x81odd.iff", "sub/_odd_iff"},
    };
    testkit::FarWriter far;
    for (const auto& [stored, folder] : cases) {
        far.Entry(stored, SmallIff("x"));
    }
    const testkit::TempFile archive(".far");
    far.WriteTo(archive.Path());
    std::vector<std::string> problems;
    const std::vector<ExportInput> inputs = ExportInputsOf(archive.Path(), {}, problems);
    EXPECT_TRUE(problems.empty());
    // The inputs come in the order of the entries, so index i below pairs each one with its case.
    // The loop must not run when the counts differ.
    ASSERT_EQ(inputs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [stored, folder] = cases[i];
        SCOPED_TRACE(stored);
        EXPECT_EQ(inputs[i].Folder, ExportFolderName(archive.Path()) + "/" + folder);
        const std::string extracted = SafeExtractionName(stored, i).RelativePath;
        // Without a slash rfind returns npos, and npos + 1 wraps to 0, so both sides are empty.
        // For sub/_odd_iff both sides must be "sub/".
        EXPECT_EQ(folder.substr(0, folder.rfind('/') + 1),
                  extracted.substr(0, extracted.rfind('/') + 1))
            << "the sub-folders extraction makes";
        CapturingWriter writer;
        const ExportResult result = ExportAllChunks(ReadExportSource(inputs[i]), writer);
        // The message, and with it front(), is evaluated only when the check fails, so an empty
        // list is not read.
        EXPECT_TRUE(result.Errors.empty()) << result.Errors.front();
        EXPECT_TRUE(writer.unsafe.empty());
    }
}

TEST(ExportInputs, ALooseFileIsItsOwnInputAndWhatCannotBeReadIsAProblem) {
    const testkit::TempFile loose;
    testkit::WriteFile(loose.Path(), SmallIff("x"));
    std::vector<std::string> problems;
    const std::vector<ExportInput> inputs = ExportInputsOf(loose.Path(), {}, problems);
    ASSERT_EQ(inputs.size(), 1U);
    EXPECT_EQ(inputs[0].Folder, ExportFolderName(loose.Path()));
    // A loose file is marked with the whole-file length instead of a measured one.
    EXPECT_EQ(inputs[0].File.Length, FileSpan::WholeFileLength);
    EXPECT_TRUE(problems.empty());

    // A file that cannot be opened is reported through the problem list, not by an exception, and
    // gives no input.
    EXPECT_TRUE(ExportInputsOf("/nonexistent/x.far", {}, problems).empty());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(problems[0].starts_with("Cannot open file \"/nonexistent/x.far\".")) << problems[0];
}

} // namespace

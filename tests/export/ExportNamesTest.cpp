/*
 * Checks the rules that turn labels, chunk types and source paths into file and folder names. The
 * first tests call the naming functions directly with tables of input and expected output. The
 * last one runs a whole export of a file with awkward names through a CapturingWriter, which
 * applies the same checks to each name it is given, and reads the manifest back to see that labels
 * survive there unchanged.
 */
#include "export/ExportNames.h"

#include "ExportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct NameCase {
    const char* Text;
    const char* Safe;
};

TEST(ExportNames, ReplaceOnlyWhatAFileSystemForbids) {
    // A forbidden character becomes one underscore, also when it takes two bytes, as C2 85 does.
    // Dots and spaces are lost at the end only, and a name with nothing left becomes an
    // underscore. Device names get an underscore in front in either letter case and with an
    // extension too; COM10 and CONSOLE are not device names.
    const NameCase cases[] = {
        {"SPR#_1", "SPR#_1"},
        {"BMP__2.png", "BMP__2.png"},
        {"a/b\\c", "a_b_c"},
        {"x:*?\"<>|", "x_______"},
        {"tab\there\n", "tab_here_"},
        {"del\x7F", "del_"},
        {"c1 \xC2\x85 next", "c1 _ next"},
        {"caf\xC3\xA9 \xE2\x80\xA6", "caf\xC3\xA9 \xE2\x80\xA6"},
        {"..", "_"},
        {".", "_"},
        {"a..b...c", "a..b...c"},
        {"end.", "end"},
        {"end ", "end"},
        {"", "_"},
        {"CON", "_CON"},
        {"con.png", "_con.png"},
        {"Nul", "_Nul"},
        {"COM1 .txt", "_COM1 .txt"},
        {"LPT9", "_LPT9"},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
    };
    for (const NameCase& name : cases) {
        EXPECT_EQ(SafeFileName(name.Text), name.Safe) << name.Text;
        // Whatever SafeFileName returns must pass IsSafeFileName, the check the capturing writer
        // uses.
        EXPECT_TRUE(IsSafeFileName(SafeFileName(name.Text))) << name.Text;
    }
    for (const char* unsafe : {"", ".", "..", "a/b", "a\\b", "NUL", "x\n", "../etc"}) {
        EXPECT_FALSE(IsSafeFileName(unsafe)) << unsafe;
    }
}

TEST(ExportNames, ChunkStemsKeepTheTypeAsItIs) {
    const auto stem = [](std::string type, std::int32_t id) {
        CIFFType chunk;
        chunk.Type = std::move(type);
        chunk.ResourceId = id;
        return ChunkFileStem(chunk);
    };
    EXPECT_EQ(stem("SPR#", 128), "SPR#_128");
    EXPECT_EQ(stem("BMP_", 7), "BMP__7");
    EXPECT_EQ(stem("spr2", -1), "spr2_-1");
    // The dots stay, because the id follows them and they are not at the end of the name.
    EXPECT_EQ(stem("a/..", 1), "a_.._1");
    // 0x85 is an ellipsis in the code page, 0x81 one of its undefined control bytes.
    EXPECT_EQ(stem("x\x85y\x81", 2), "x\xE2\x80\xA6y__2");
    // The length is given because the text would otherwise end at its zero byte.
    EXPECT_EQ(stem(std::string("NU\0L", 4), 3), "NU_L_3");
}

TEST(ExportNames, TheFolderIsNamedAfterTheSourceFile) {
    EXPECT_EQ(ExportFolderName("/games/objects.iff"), "objects_iff");
    EXPECT_EQ(ExportFolderName("objects.iff"), "objects_iff");
    // Just the last dot is replaced. A name without an extension, or with a dot only at its start,
    // gets _export instead.
    EXPECT_EQ(ExportFolderName("/games/walls.v2.wll"), "walls.v2_wll");
    EXPECT_EQ(ExportFolderName("/games/objects"), "objects_export");
    EXPECT_EQ(ExportFolderName("/games/.hidden"), ".hidden_export");
    EXPECT_EQ(ExportFolderName("/games/CON.iff"), "CON_iff");
    EXPECT_EQ(ExportFolderName("/games/a:b|c.far"), "a_b_c_far");
}

// A file named like a device, with labels that try to name paths and break the manifest, and
// types in lower case: every name written is one plain file name in the export folder, and
// the labels reach the manifest as they are.
TEST(ExportNames, HostileLabelsAndNamesStayInsideTheFolder) {
    // The test needs a source file named exactly CON, so it makes a folder of its own for it.
    const testkit::TempFile folder("");
    std::filesystem::create_directory(folder.Path());
    const std::string path = folder.Path() + "/CON";
    const std::string label = "../../etc/passwd\"}\n\\";
    testkit::IffWriter file;
    // A type in lower case is exported like PALT and keeps its spelling in the file names.
    file.Chunk("palt", 1, label, TestPalette());
    file.Chunk("STR#", 2, "..\\..\\windows", testkit::Bytes{0, 0});
    file.WriteTo(path);

    CapturingWriter writer;
    const ExportResult result = ExportAllChunks(ReadExportSource(path), writer);
    EXPECT_TRUE(result.Errors.empty());
    EXPECT_EQ(result.Folder, "CON_export");
    EXPECT_TRUE(writer.unsafe.empty());
    EXPECT_EQ(writer.Names(),
              (std::vector<std::string>{"CON_export/STR#_2.csv", "CON_export/manifest.json",
                                        "CON_export/palt_1.gpl", "CON_export/palt_1.png"}));
    const auto manifest = QJsonDocument::fromJson(
        QByteArray::fromStdString(writer.files.at("CON_export/manifest.json")));
    ASSERT_TRUE(manifest.isObject());
    const QJsonArray chunks = manifest.object()[QStringLiteral("chunks")].toArray();
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].toObject()[QStringLiteral("label")].toString().toStdString(), label);
    EXPECT_EQ(chunks[1].toObject()[QStringLiteral("label")].toString(),
              QStringLiteral("..\\..\\windows"));
}

} // namespace

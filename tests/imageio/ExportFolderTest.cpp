/*
 * Runs whole exports against a temporary folder and checks what lands on disk. The fixture writes
 * an IFF file built in memory to its source path, exports it through ExportFolder, and reads the
 * resulting files back with Qt. Since the output folder's name derives from the source path, a
 * test can plant files or symbolic links there before exporting, or export twice into the same
 * place. The later tests drive ExportFolder directly, for the PNG encoding, the path rules and
 * write failures.
 */
#include "imageio/ExportFolder.h"

#include "export/ExportNames.h"
#include "export/ExportRun.h"
#include "testkit/BmpWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::Spr2Commands;
using testkit::Spr2Sprite;

constexpr QRgb P(int c, int alpha = 255) {
    return qRgba(c, 70, 50, alpha);
}

// Red equals the entry's index while green and blue stay fixed, so an exported pixel tells which
// entry it came from: entry 6 is (6, 70, 50), which the tests expect as P(6).
testkit::Bytes TestPalette() {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(RGB(static_cast<std::uint8_t>(c), 70, 50));
    }
    return testkit::PaltBody(colours);
}

// Exports a file into a temporary folder and reads back what was written there.
class ExportFolderTest : public ::testing::Test {
protected:
    ExportFolderTest() { std::filesystem::create_directory(chosen.Path()); }

    // Both paths belong to the fixture, so a second call within one test overwrites the source
    // file and exports into the same folder again. Errors come back in the result for the caller
    // to check.
    ExportResult Export(const testkit::IffWriter& file) {
        file.WriteTo(source.Path());
        ExportFolder folder(QString::fromStdString(chosen.Path()));
        return ExportAllChunks(ReadExportSource(source.Path()), folder);
    }
    [[nodiscard]] QString PathOf(const QString& file) const {
        return QString::fromStdString(chosen.Path() + "/" + ExportFolderName(source.Path()) + "/") +
               file;
    }
    // A written PNG file as Qt reads it, without premultiplied alpha.
    [[nodiscard]] QImage Png(const QString& file) const {
        QImage image(PathOf(file), "png");
        EXPECT_FALSE(image.isNull()) << file.toStdString();
        return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
    }
    [[nodiscard]] QByteArray Bytes(const QString& file) const {
        QFile read(PathOf(file));
        EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
        return read.readAll();
    }

    testkit::TempFile chosen{""};
    testkit::TempFile source{".iff"};
};

struct PixelCase {
    const char* What;
    int X;
    int Y;
    QRgb Colour;   // SPR2_1_0.png, alpha included
    QRgb Depth;    // SPR2_1_0_z.png, alpha included
    int AlphaGrey; // SPR2_1_0_a.png
};

// Row 0: command 1; command 2 with alpha 0, 1, 31 and 32; command 6; a gap. Row 1: a gap, then
// command 6 after a skip.
TEST_F(ExportFolderTest, SpritePixelsAndAlphaReadBackAsWritten) {
    // The triples read depth, palette index, alpha, and the pairs leave alpha out: {30, 3, 1} must
    // come back as entry 3, depth grey 30 and alpha step 1. ColourOnly takes just the index.
    Spr2Commands rows;
    rows.Row().Pixels({{10, 1}});
    rows.PixelsAlpha({{20, 2, 0}, {30, 3, 1}, {40, 4, 31}, {50, 5, 32}});
    rows.ColourOnly({6}).Skip(1).ColourOnly({8});
    rows.Row().Skip(2).ColourOnly({7}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR2", 1, "sprite", testkit::Spr2Body({Spr2Sprite(8, 2, 7, rows.Data())}, 7));
    const ExportResult result = Export(file);
    EXPECT_TRUE(result.Errors.empty());
    // Six files: the palette's .gpl and .png, the sprite's colour, depth and alpha pictures, and
    // manifest.json.
    EXPECT_EQ(result.FilesWritten, 6U);

    const QImage colour = Png(QStringLiteral("SPR2_1_0.png"));
    const QImage depth = Png(QStringLiteral("SPR2_1_0_z.png"));
    const QImage alpha = Png(QStringLiteral("SPR2_1_0_a.png"));
    EXPECT_EQ(alpha.format(), QImage::Format_Grayscale8);
    EXPECT_TRUE(colour.hasAlphaChannel());
    EXPECT_TRUE(depth.hasAlphaChannel());
    const QRgb nothing = qRgba(0, 0, 0, 0);
    // Alpha steps 0 to 32 are expected to widen to 8 * step - 1, except that 0 stays 0: 1 gives 7,
    // 31 gives 247 and 32 gives 255. Pixels painted without depth are opaque in the colour picture
    // yet fully transparent in the depth picture. Unpainted pixels carry fuchsia under alpha 0,
    // and a painted pixel with alpha 0 keeps its own colour and depth.
    const PixelCase cases[] = {
        {"command 1", 0, 0, P(1), qRgb(10, 10, 10), 255},
        {"command 2, alpha 0", 1, 0, P(2, 0), qRgb(20, 20, 20), 0},
        {"command 2, alpha 1", 2, 0, P(3, 7), qRgb(30, 30, 30), 7},
        {"command 2, alpha 31", 3, 0, P(4, 247), qRgb(40, 40, 40), 247},
        {"command 2, alpha 32", 4, 0, P(5), qRgb(50, 50, 50), 255},
        {"command 6", 5, 0, P(6), nothing, 255},
        {"a skipped pixel", 6, 0, qRgba(255, 0, 255, 0), nothing, 0},
        {"command 6 after the skip", 7, 0, P(8), nothing, 255},
        {"an unpainted row start", 0, 1, qRgba(255, 0, 255, 0), nothing, 0},
        {"command 6 on the next row", 2, 1, P(7), nothing, 255},
        {"the unpainted rest of the row", 7, 1, qRgba(255, 0, 255, 0), nothing, 0},
    };
    for (const PixelCase& pixel : cases) {
        SCOPED_TRACE(pixel.What);
        EXPECT_EQ(colour.pixel(pixel.X, pixel.Y), pixel.Colour);
        EXPECT_EQ(depth.pixel(pixel.X, pixel.Y), pixel.Depth);
        EXPECT_EQ(qGray(alpha.pixel(pixel.X, pixel.Y)), pixel.AlphaGrey);
    }
}

TEST_F(ExportFolderTest, SprSharpBackgroundsAndDrawGroupsReadBackTransparent) {
    testkit::SprSharpCommands sharp;
    sharp.Row(testkit::SprSharpRow().Transparent(1).Pixels({1})).End();
    Spr2Commands pair;
    pair.Row().Pixels({{10, 4}, {10, 5}}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR#", 2, "sprites",
               testkit::SprSharpBody({testkit::SprSharpSprite(2, 1, sharp.Data())}, 7));
    file.Chunk("SPR2", 10, "pair", testkit::Spr2Body({Spr2Sprite(2, 1, 7, pair.Data())}, 7));
    // The pair holds palette entries 4 and 5 from left to right. The first group entry draws it
    // mirrored at x = 0, giving 5, 4; the second draws it as stored at x = 3, giving 4, 5. Column
    // 2 is covered by neither, so the composite is 3 + 2 = 5 pixels wide with a transparent gap.
    file.Chunk(
        "DGRP", 20, "mirrored and beside",
        testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(10, 0, 0, 1, 1), DgrpEntry(10, 0, 3, 1)})}));
    EXPECT_TRUE(Export(file).Errors.empty());

    const QImage sprite = Png(QStringLiteral("SPR#_2_0.png"));
    // The background of this sprite type is palette entry 255 at alpha 0, where the SPR2 sprite of
    // the previous test has fuchsia in its unpainted pixels.
    EXPECT_EQ(sprite.pixel(0, 0), P(255, 0));
    EXPECT_EQ(sprite.pixel(1, 0), P(1));
    const QImage composite = Png(QStringLiteral("DGRP_20_0.png"));
    const QImage depth = Png(QStringLiteral("DGRP_20_0_depth.png"));
    ASSERT_EQ(composite.size(), QSize(5, 1));
    ASSERT_EQ(depth.size(), QSize(5, 1));
    const QRgb expected[] = {P(5), P(4), qRgba(255, 0, 255, 0), P(4), P(5)};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(composite.pixel(x, 0), expected[x]) << x;
        EXPECT_EQ(qAlpha(depth.pixel(x, 0)), qAlpha(expected[x])) << x;
    }
}

TEST_F(ExportFolderTest, BitmapsKeepTheirBodyAndShowFuchsiaTransparent) {
    const testkit::BmpImage bitmap = testkit::BmpPattern(5, 3, 8);
    const testkit::Bytes body = testkit::BmpBody(bitmap);
    testkit::IffWriter file;
    file.Chunk("BMP_", 3, "bitmap", body);
    // Three bytes cannot be decoded as a bitmap. The export is still free of errors: the body goes
    // out as .bmp unchanged, and the PNG is left out.
    file.Chunk("FBMP", 4, "not a bitmap", testkit::Bytes{'B', 'M', 0});
    const ExportResult result = Export(file);
    EXPECT_TRUE(result.Errors.empty());

    EXPECT_EQ(Bytes(QStringLiteral("BMP__3.bmp")),
              QByteArray(reinterpret_cast<const char*>(body.data()),
                         static_cast<qsizetype>(body.size())));
    const QImage picture = Png(QStringLiteral("BMP__3.png"));
    ASSERT_EQ(picture.size(), QSize(5, 3));
    EXPECT_EQ(picture.pixel(0, 0), qRgba(255, 0, 255, 0));
    const TColor other = testkit::BmpPixelColour(bitmap, 1, 0);
    EXPECT_EQ(picture.pixel(1, 0), qRgb(RedOf(other), GreenOf(other), BlueOf(other)));
    EXPECT_EQ(Bytes(QStringLiteral("FBMP_4.bmp")), QByteArray("BM\0", 3));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("FBMP_4.png"))));
}

// Between the two exports one file is removed, one foreign file is added and one is overwritten
// with other text. The second run has to restore the first, leave the second alone and replace the
// third.
TEST_F(ExportFolderTest, AnEarlierExportIsUpdatedFileByFile) {
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    Export(file);
    QFile::remove(PathOf(QStringLiteral("PALT_7.png")));
    QFile kept(PathOf(QStringLiteral("notes.txt")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    QFile stale(PathOf(QStringLiteral("PALT_7.gpl")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    EXPECT_TRUE(Export(file).Errors.empty());
    EXPECT_EQ(Bytes(QStringLiteral("notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(Bytes(QStringLiteral("PALT_7.gpl")).startsWith("GIMP Palette\n"));
    EXPECT_FALSE(Png(QStringLiteral("PALT_7.png")).isNull());
    // Nothing but the files themselves: no temporary file is left behind.
    EXPECT_EQ(QDir(PathOf({})).entryList(QDir::Files, QDir::Name),
              (QStringList{"PALT_7.gpl", "PALT_7.png", "manifest.json", "notes.txt"}));
}

TEST_F(ExportFolderTest, AFolderOfTheExportsNameThatIsALinkIsNotFollowed) {
    const testkit::TempFile elsewhere("");
    std::filesystem::create_directory(elsewhere.Path());
    // The link has exactly the name the export will want for its folder, so following it would put
    // the files into the other directory. The refusal counts as one error for the whole run, with
    // no file written.
    std::filesystem::create_directory_symlink(
        elsewhere.Path(), chosen.Path() + "/" + ExportFolderName(source.Path()));
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    const ExportResult result = Export(file);
    ASSERT_EQ(result.Errors.size(), 1U);
    EXPECT_NE(result.Errors[0].find("is a symbolic link"), std::string::npos) << result.Errors[0];
    EXPECT_EQ(result.FilesWritten, 0U);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// Here the folder is real and the links sit at the three file names the palette export uses. Each
// is refused by itself, giving three errors, manifest included.
TEST_F(ExportFolderTest, LinksLeftInAnEarlierExportAreRefusedNeverWrittenThrough) {
    const testkit::TempFile elsewhere("");
    std::filesystem::create_directory(elsewhere.Path());
    const std::string folder = chosen.Path() + "/" + ExportFolderName(source.Path());
    std::filesystem::create_directory(folder);
    for (const char* name : {"manifest.json", "PALT_7.gpl", "PALT_7.png"}) {
        std::ofstream(elsewhere.Path() + "/" + name) << "theirs";
        std::filesystem::create_symlink(elsewhere.Path() + "/" + name, folder + "/" + name);
    }
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    const ExportResult result = Export(file);
    ASSERT_EQ(result.Errors.size(), 3U);
    for (const std::string& error : result.Errors) {
        EXPECT_NE(error.find(" is a symbolic link; it is not followed"), std::string::npos)
            << error;
    }
    EXPECT_EQ(result.FilesWritten, 0U);
    for (const char* name : {"manifest.json", "PALT_7.gpl", "PALT_7.png"}) {
        SCOPED_TRACE(name);
        std::ifstream theirs(elsewhere.Path() + "/" + name);
        // Two things must hold for each link: the target keeps its text, and the link is still
        // there and was not replaced by a regular file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "theirs");
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + name));
    }
}

// The compression level a PNG file's first image data was written at, from its zlib header:
// 0 for the fastest, 2 for zlib's default.
int ZlibLevelOf(const QByteArray& png) {
    const qsizetype data = png.indexOf("IDAT");
    // The four letters IDAT are followed by the zlib header, so data + 5 is its second byte, whose
    // top two bits hold the level: 0x9C >> 6 is 2, 0x01 >> 6 is 0. The cast keeps bytes from 0x80
    // up from turning negative. The result is -1 when there is no image data.
    return data < 0 ? -1 : static_cast<unsigned char>(png[data + 5]) >> 6;
}

TEST(ExportFolder, FastPngsAreWrittenAtTheFastestLevelAndReadBackTheSame) {
    const testkit::TempFile chosen("");
    std::filesystem::create_directory(chosen.Path());
    ExportPicture picture;
    picture.Width = 64;
    picture.Height = 32;
    for (int i = 0; i < 64 * 32; ++i) {
        // The unsigned product wraps at 32 bits and the shift leaves 24, so the opaque alpha byte
        // is untouched and neighbouring pixels differ widely: i = 1 gives 0xFF9E3779.
        picture.Pixels.push_back(0xFF000000U | static_cast<std::uint32_t>(i * 2654435761U >> 8));
    }
    std::map<PngEncoding, QByteArray> written;
    for (const PngEncoding encoding : {PngEncoding::Small, PngEncoding::Fast}) {
        ExportFolder folder(QString::fromStdString(chosen.Path()), encoding);
        // The folder has to be made before the picture is written into it. Both passes use the
        // same path, so the second replaces the first file, whose bytes are kept in the map.
        folder.MakeFolder("out");
        folder.WritePng("out", "picture.png", picture);
        QFile file(QString::fromStdString(chosen.Path() + "/out/picture.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        written[encoding] = file.readAll();
        const QImage read = QImage::fromData(written[encoding], "png");
        ASSERT_EQ(read.size(), QSize(64, 32));
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32).pixel(5, 3),
                  picture.Pixels[3 * 64 + 5]);
    }
    EXPECT_EQ(ZlibLevelOf(written[PngEncoding::Small]), 2);
    EXPECT_EQ(ZlibLevelOf(written[PngEncoding::Fast]), 0);
}

TEST(ExportFolder, WritesOnlyPlainNamesInsideTheChosenFolder) {
    ExportFolder folder(QStringLiteral("/chosen"));
    EXPECT_EQ(folder.PathOf("objects_iff", "SPR#_1_0.png"),
              QStringLiteral("/chosen/objects_iff/SPR#_1_0.png"));
    EXPECT_EQ(folder.PathOf("game_far/sub/objects_iff", "PALT_1.png"),
              QStringLiteral("/chosen/game_far/sub/objects_iff/PALT_1.png"));
    // Refused are parent steps, absolute paths, empty components, backslashes, a slash in the file
    // name, an empty folder name and CON, a device name on Windows.
    for (const auto& [name, file] :
         std::initializer_list<std::pair<std::string, std::string>>{{"..", "x.png"},
                                                                    {"a/../b", "x.png"},
                                                                    {"/a", "x.png"},
                                                                    {"a//b", "x.png"},
                                                                    {"a/", "x.png"},
                                                                    {"a\\b", "x.png"},
                                                                    {"objects_iff", "../x.png"},
                                                                    {"objects_iff", "a/x.png"},
                                                                    {"objects_iff", ".."},
                                                                    {"", "x.png"},
                                                                    {"objects_iff", "CON"}}) {
        EXPECT_THROW(folder.PathOf(name, file), ExportWriteError) << name << " " << file;
    }
}

TEST(ExportFolder, AFileThatCannotBeWrittenIsAnExportWriteError) {
    const testkit::TempFile chosen("");
    // A directory already sits at the file's path, so a file cannot be written there whatever the
    // user's permissions. The second write fails because WriteBytes does not create the missing
    // folder.
    std::filesystem::create_directories(chosen.Path() + "/out/taken.png");
    ExportFolder folder(QString::fromStdString(chosen.Path()));
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_THROW(folder.WriteBytes("out", "taken.png", bytes), ExportWriteError);
    EXPECT_THROW(folder.WriteBytes("missing", "x.bin", bytes), ExportWriteError);
}

} // namespace

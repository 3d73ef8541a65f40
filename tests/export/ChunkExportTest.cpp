/*
 * Checks what is written for each kind of chunk: sprites, draw groups, palettes, text tables and
 * bitmaps. Each test builds a small IFF file in memory, passes it to Export of the fixture, and
 * then compares the captured pictures pixel by pixel and the other files byte by byte. The
 * palettes come from TestPalette in the sprite and draw group tests, so P(c) gives the colour
 * expected for palette index c. Pictures are compared as 0xAARRGGBB values, row after row from the
 * top.
 */
#include "ExportFixture.h"

#include "testkit/DrawGroupWriter.h"
#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::Spr2Commands;
using testkit::Spr2Sprite;

// A depth picture holds this where a pixel has no depth: black with alpha 0.
constexpr std::uint32_t Clear = 0;

// The list is taken by value and changed in place. It must be given in byte order, because Names()
// returns sorted names: capitals come before manifest.json, and the dot of _0.png before the
// underscore of _0_a.png.
std::vector<std::string> Prefixed(const std::string& folder, std::vector<std::string> files) {
    for (std::string& file : files) {
        file = folder + "/" + file;
    }
    return files;
}

// One 8 x 2 sprite with every kind of pixel, row 0 left to right:
//   command 1 (depth 10); command 2 with alpha 0, 1, 31 and 32 (depths 20..50); command 6;
//   two unpainted pixels. Row 1: two unpainted pixels, then command 6.
class Spr2ExportTest : public ExportFixture {
protected:
    void SetUp() override {
        Spr2Commands rows;
        // Row 0 paints 1 + 4 + 1 = 6 of its 8 pixels and has no command for the rest. Row 1 skips
        // 2 and paints 1, which leaves 5.
        rows.Row().Pixels({{10, 1}});
        rows.PixelsAlpha({{20, 2, 0}, {30, 3, 1}, {40, 4, 31}, {50, 5, 32}});
        rows.ColourOnly({6});
        rows.Row().Skip(2).ColourOnly({7}).End();
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "palette", TestPalette());
        file.Chunk("SPR2", 300, "sprite", testkit::Spr2Body({Spr2Sprite(8, 2, 7, rows.Data())}, 7));
        const ExportResult result = Export(file);
        EXPECT_TRUE(result.Errors.empty());
    }
};

TEST_F(Spr2ExportTest, WritesColourWithAlphaTheZBufferAndTheAlphaImagePerSprite) {
    EXPECT_EQ(writer.Names(),
              Prefixed(Folder(), {"PALT_7.gpl", "PALT_7.png", "SPR2_300_0.png", "SPR2_300_0_a.png",
                                  "SPR2_300_0_z.png", "manifest.json"}));
    const ExportPicture& colour = Picture("SPR2_300_0.png");
    const ExportPicture& depth = Picture("SPR2_300_0_z.png");
    const ExportPicture& alpha = Picture("SPR2_300_0_a.png");
    EXPECT_EQ(colour.Kind, ExportPicture::Channels::Colour);
    EXPECT_EQ(depth.Kind, ExportPicture::Channels::GreyWithAlpha);
    EXPECT_EQ(alpha.Kind, ExportPicture::Channels::Grey);
    for (const ExportPicture* picture : {&colour, &depth, &alpha}) {
        EXPECT_EQ(picture->Width, 8);
        EXPECT_EQ(picture->Height, 2);
    }
    const std::uint32_t gap = Argb(clFuchsia, 0);
    // Alpha levels run from 0 to 32 and are written as 8 times the level less 1, with 0 staying 0:
    // level 1 gives 7, 31 gives 247 and 32 gives 255. The second pixel is fully transparent but
    // keeps its own colour, unlike the gaps. The four gaps together are the end of row 0 and the
    // start of row 1.
    EXPECT_EQ(colour.Pixels,
              (std::vector<std::uint32_t>{
                  Argb(P(1), 255), Argb(P(2), 0), Argb(P(3), 7), Argb(P(4), 247), Argb(P(5), 255),
                  Argb(P(6), 255), gap, gap, gap, gap, Argb(P(7), 255), gap, gap, gap, gap, gap}));
    // A pixel with alpha 0 still has its depth, here 20. Command 6 paints a colour without a
    // depth, so its two pixels look like unpainted ones here.
    EXPECT_EQ(depth.Pixels,
              (std::vector<std::uint32_t>{GreyArgb(10), GreyArgb(20), GreyArgb(30), GreyArgb(40),
                                          GreyArgb(50), Clear, Clear, Clear, Clear, Clear, Clear,
                                          Clear, Clear, Clear, Clear, Clear}));
    // Here alpha is the grey level of an opaque picture. Unpainted pixels are black, and the
    // pixels of commands 1 and 6 count as fully opaque.
    EXPECT_EQ(alpha.Pixels,
              (std::vector<std::uint32_t>{GreyArgb(255), GreyArgb(0), GreyArgb(7), GreyArgb(247),
                                          GreyArgb(255), GreyArgb(255), GreyArgb(0), GreyArgb(0),
                                          GreyArgb(0), GreyArgb(0), GreyArgb(255), GreyArgb(0),
                                          GreyArgb(0), GreyArgb(0), GreyArgb(0), GreyArgb(0)}));
}

TEST_F(ExportFixture, SprSharpSpritesHaveTheirBackgroundTransparent) {
    testkit::SprSharpCommands first;
    first.Row(testkit::SprSharpRow().Transparent(1).Pixels({1, 2}));
    // Two pixels of colour 3 in a row of three, so the last one is left to the background.
    first.Row(testkit::SprSharpRow().Repeat(2, 3)).End();
    testkit::SprSharpCommands second;
    second.Row(testkit::SprSharpRow().Pixels({4})).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR#", 5, "sprites",
               testkit::SprSharpBody({testkit::SprSharpSprite(3, 2, first.Data()),
                                      testkit::SprSharpSprite(1, 1, second.Data())},
                                     7));
    EXPECT_TRUE(Export(file).Errors.empty());
    // Unpainted SPR# pixels take the colour of palette entry 255, where those of SPR2 are fuchsia;
    // in both cases alpha is 0.
    const std::uint32_t background = Argb(P(255), 0);
    EXPECT_EQ(Picture("SPR#_5_0.png").Pixels,
              (std::vector<std::uint32_t>{background, Argb(P(1), 255), Argb(P(2), 255),
                                          Argb(P(3), 255), Argb(P(3), 255), background}));
    EXPECT_EQ(Picture("SPR#_5_1.png").Pixels, std::vector<std::uint32_t>{Argb(P(4), 255)});
}

// SPR2 10: sprite 0 two opaque pixels of colours 4 and 5, sprite 1 one pixel of colour 6 at
// alpha level 127.
TEST_F(ExportFixture, DrawGroupsWriteTheCompositeAndTheDepthComposition) {
    Spr2Commands pair;
    pair.Row().Pixels({{10, 4}, {10, 5}}).End();
    Spr2Commands half;
    // Level 16 becomes 16 * 8 - 1 = 127, the alpha expected in the depth composition below.
    half.Row().PixelsAlpha({{10, 6, 16}}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk(
        "SPR2", 10, "sprites",
        testkit::Spr2Body({Spr2Sprite(2, 1, 7, pair.Data()), Spr2Sprite(1, 1, 7, half.Data())}, 7));
    // An entry gives the sprite chunk, the sprite's index, the left edge, the bottom edge and the
    // flags. Group 2 places the single pixel at column 0 and the pair at columns 2 and 3, so the
    // picture is 4 wide with column 1 empty.
    file.Chunk("DGRP", 20, "groups",
               testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(10, 0, 0, 1, 1)}), DgrpGroup(0),
                                  DgrpGroup(0, {DgrpEntry(10, 1, 0, 1), DgrpEntry(10, 0, 2, 1)})}));
    const ExportResult result = Export(file);
    EXPECT_TRUE(result.Errors.empty());

    // Group 0, mirrored: the pair drawn right to left.
    EXPECT_EQ(Picture("DGRP_20_0.png").Pixels,
              (std::vector<std::uint32_t>{Argb(P(5), 255), Argb(P(4), 255)}));
    EXPECT_EQ(Picture("DGRP_20_0_depth.png").Pixels,
              (std::vector<std::uint32_t>{Argb(P(5), 255), Argb(P(4), 255)}));
    // Group 1 has no entries and writes nothing.
    EXPECT_EQ(writer.pictures.count(Folder() + "/DGRP_20_1.png"), 0U);
    // Group 2: the list-order composite keeps fuchsia transparent where nothing is placed; the
    // depth composition blends the half-transparent pixel.
    EXPECT_EQ(Picture("DGRP_20_2.png").Pixels,
              (std::vector<std::uint32_t>{Argb(P(6), 255), Argb(clFuchsia, 0), Argb(P(4), 255),
                                          Argb(P(5), 255)}));
    // The first pixel keeps alpha 127 here, while the list-order composite above writes it opaque.
    // The empty column is black instead of fuchsia.
    EXPECT_EQ(Picture("DGRP_20_2_depth.png").Pixels,
              (std::vector<std::uint32_t>{Argb(P(6), 127), Argb(clBlack, 0), Argb(P(4), 255),
                                          Argb(P(5), 255)}));
}

TEST_F(ExportFixture, PalettesWriteTheirPictureAndAGimpPalette) {
    std::vector<TColor> colours{RGB(1, 2, 3), RGB(10, 20, 30), RGB(255, 255, 255)};
    colours.resize(256, clBlack);
    // Set after the fill with black, so that a palette cut short or shifted by one entry shows in
    // the last line and the last cell.
    colours[255] = RGB(9, 99, 199);
    testkit::IffWriter file;
    file.Chunk("PALT", 5, "palette", testkit::PaltBody(colours));
    EXPECT_TRUE(Export(file).Errors.empty());

    std::string expected = "GIMP Palette\nName: PALT_5\nColumns: 16\n#\n"
                           "  1   2   3\t0\n"
                           " 10  20  30\t1\n"
                           "255 255 255\t2\n";
    // Entries 3 to 254 are the black filling; numbers are padded with spaces to three places.
    for (int entry = 3; entry < 255; ++entry) {
        expected += "  0   0   0\t" + std::to_string(entry) + "\n";
    }
    expected += "  9  99 199\t255\n";
    EXPECT_EQ(File("PALT_5.gpl"), expected);

    const ExportPicture& picture = Picture("PALT_5.png");
    ASSERT_EQ(picture.Width, 256);
    ASSERT_EQ(picture.Height, 256);
    // The picture has 16 x 16 cells of 16 x 16 pixels, so the entry at a point is x / 16 + y / 16
    // * 16, in whole numbers. (32, 15) gives entry 2, and (255, 255) gives 15 + 15 * 16 = 255.
    const auto at = [&](int x, int y) {
        return picture.Pixels[static_cast<std::size_t>(y * 256 + x)];
    };
    EXPECT_EQ(at(0, 0), Argb(RGB(1, 2, 3), 255));
    EXPECT_EQ(at(15, 15), Argb(RGB(1, 2, 3), 255));
    EXPECT_EQ(at(16, 0), Argb(RGB(10, 20, 30), 255));
    EXPECT_EQ(at(32, 15), Argb(clWhite, 255));
    EXPECT_EQ(at(255, 255), Argb(RGB(9, 99, 199), 255));
}

TEST_F(ExportFixture, TextTablesBecomeCsvWithTheGridsRowsAndColumns) {
    testkit::IffWriter file;
    file.Chunk(
        "STR#", 1, "strings",
        testkit::FormattedStringTable(
            0xFFFD, {{"a,b", "say \"hi\""}, {"caf\xE9 \x80", "line\nbreak"}, {" padded", ""}}));
    file.Chunk("STR#", 2, "empty", testkit::CountedStringTable({}));
    file.Chunk("NBRS", 3, "neighbours", testkit::NeighbourListBody({{"Bob", 255}}));
    EXPECT_TRUE(Export(file).Errors.empty());
    // A comma, a quote, a line break or a leading space puts a field in quotes, and quotes inside
    // it are doubled. Rows end in CR LF, but the line break inside the note stays a single LF. The
    // code page byte 0x80 becomes the euro sign in UTF-8.
    EXPECT_EQ(File("STR#_1.csv"), "#,String,Note\r\n"
                                  "0,\"a,b\",\"say \"\"hi\"\"\"\r\n"
                                  "1,caf\xC3\xA9 \xE2\x82\xAC,\"line\nbreak\"\r\n"
                                  "2,\" padded\",\r\n");
    // A table without strings still gives one row, marked with an exclamation mark in place of a
    // number.
    EXPECT_EQ(File("STR#_2.csv"), "#,String,Note\r\n!,No strings found in this chunk!,\r\n");
    // IDs are written as four hexadecimal digits, so 255 becomes 00FF.
    EXPECT_EQ(File("NBRS_3.csv"), "#,Name,ID\r\n0,Bob,00FF\r\n");
}

TEST_F(ExportFixture, BitmapsWriteTheirBodyAndTheirPictureWithFuchsiaTransparent) {
    const testkit::Bytes body{'B', 'M', 1, 2, 3};
    // Must be set before the export, which reaches it through ReadBitmapFile. It accepts the bytes
    // of body alone and throws for others, and it charges its 2 x 1 pixels to the budget.
    writer.readBitmap = [&](std::span<const std::uint8_t> bytes, PixelBudget& budget) {
        if (!std::equal(bytes.begin(), bytes.end(), body.begin(), body.end())) {
            throw PictureReadError("Bitmap image is not valid");
        }
        budget.Take(2, 1, "picture");
        TBitmap picture;
        picture.SetSize(2, 1);
        picture.SetPixel(0, 0, clFuchsia);
        picture.SetPixel(1, 0, RGB(200, 0, 0));
        return picture;
    };
    testkit::IffWriter file;
    file.Chunk("BMP_", 1, "bitmap", body);
    file.Chunk("FBMP", 2, "broken", {'B', 'M'});
    const ExportResult result = Export(file);
    // The refused FBMP picture does not count as an error of the export.
    EXPECT_TRUE(result.Errors.empty());
    // The type BMP_ brings an underscore of its own, hence the two before the id.
    EXPECT_EQ(File("BMP__1.bmp"), std::string(body.begin(), body.end()));
    EXPECT_EQ(Picture("BMP__1.png").Pixels,
              (std::vector<std::uint32_t>{Argb(clFuchsia, 0), Argb(RGB(200, 0, 0), 255)}));
    // A body the reader refuses is still written as it is; only its picture is missing.
    EXPECT_EQ(File("FBMP_2.bmp"), "BM");
    EXPECT_EQ(writer.pictures.count(Folder() + "/FBMP_2.png"), 0U);
}

} // namespace

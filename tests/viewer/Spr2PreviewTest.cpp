/*
 * Checks the preview of SPR2 chunks: which sprite the number box picks, how a number is corrected,
 * what the details say and what the channel buttons show. Sprites makes each sprite recognisable
 * by its width, so a test can read the shown sprite's number from the picture's width. OpenSprites
 * puts two palettes in front of the sprite chunks, which fixes the rows used throughout: 3 is the
 * chunk built from the arguments, 5 has three sprites and 6 has five. The number box keeps its
 * value between selections, and several tests rely on that.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "testkit/SpriteWriter.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// Sprite k (from 0) is (k + 1) wide and (k + 2) high, one pixel of colour k + 1 in its corner.
Bytes Sprites(int count, std::uint32_t chunkPalette, std::uint16_t spritePalette) {
    std::vector<testkit::Spr2Sprite> sprites;
    for (int k = 0; k < count; ++k) {
        testkit::Spr2Commands stream;
        // The three values are depth, colour index and alpha. Sprite 3 (k = 2) thus gets one pixel
        // of colour 3 at depth 200 with alpha 16, in a picture 3 wide and 4 high.
        stream.Row().PixelsAlpha({{200, static_cast<std::uint8_t>(k + 1), 16}}).End();
        sprites.emplace_back(static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2),
                             spritePalette, stream.Data());
    }
    return testkit::Spr2Body(sprites, chunkPalette);
}

class Spr2PreviewTest : public FormFixture {
protected:
    // By default the chunk and its sprites name the same palette, 9; a test passes different IDs
    // to tell the two apart or to name palettes that do not exist.
    void OpenSprites(int count, std::uint32_t chunkPalette = 9, std::uint16_t spritePalette = 9) {
        std::vector<TColor> colours(256, clBlack);
        for (int i = 1; i < 16; ++i) {
            // Colour i is a red of 10 * i, so a pixel's colour also tells the sprite: sprite 3
            // paints RGB(30, 0, 0).
            colours[static_cast<std::size_t>(i)] = RGB(static_cast<std::uint8_t>(i * 10), 0, 0);
        }
        IffWriter file;
        file.Chunk("PALT", 9, "palette", testkit::PaltBody(colours));
        file.Chunk("PALT", 4, "own", testkit::PaltBody(colours));
        file.Chunk("SPR2", 1, "sprites", Sprites(count, chunkPalette, spritePalette));
        file.Chunk("SPR2", 2, "broken", Sprites(1, 9, 9));
        file.Chunk("SPR2", 3, "three", Sprites(3, 9, 9));
        file.Chunk("SPR2", 5, "five", Sprites(5, 9, 9));
        Open(file);
    }
    int ShownWidth() const { return form->PreviewImage->Picture().Width(); }
    void Type(const QString& text) { TypeInto(form->SprNo, text); }
};

TEST_F(Spr2PreviewTest, ShowsTheSpriteOfTheSpinEditAndDescribesIt) {
    OpenSprites(5);
    Select(3);
    Type("3");
    Select(6); // another chunk of five sprites
    // The 3 typed in the chunk at row 3 is still valid among the five sprites here, so it carries
    // over.
    EXPECT_EQ(form->SprNo->Text(), "3");
    EXPECT_EQ(ShownWidth(), 3);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Spr2);
    EXPECT_EQ(form->SprNo->MaxValue(), 5);
    EXPECT_TRUE(form->PreviewImage->Transparent());
    EXPECT_TRUE(form->SprNo->isVisibleTo(form.get()));
    EXPECT_TRUE(form->ZBuffer->isVisibleTo(form.get()));
    const QStringList memo = Memo();
    // Nine header lines and the five SPR2 lines compared below.
    ASSERT_EQ(memo.size(), 14);
    EXPECT_EQ(memo.mid(9), (QStringList{"-------------------", "SPR2 Info:", "Width: 3",
                                        "Height: 4", "Palette used: 9"}));
    // The shown copy keeps fuchsia transparent and the sprite's one pixel.
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(30, 0, 0));
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(1, 0), clFuchsia);
}

TEST_F(Spr2PreviewTest, ASpriteNumberAboveTheCountStartsOver) {
    OpenSprites(5);
    Select(3);
    Type("5");
    // The 5 left in the box is above this chunk's three sprites, so the number falls back to 1 and
    // not to the nearest valid 3.
    Select(5); // three sprites
    EXPECT_EQ(form->SprNo->Text(), "1");
    EXPECT_EQ(ShownWidth(), 1);
    // The number carries over to the next chunk while it fits.
    Type("2");
    Select(6);
    EXPECT_EQ(form->SprNo->Text(), "2");
    EXPECT_EQ(ShownWidth(), 2);
}

TEST_F(Spr2PreviewTest, TypedNumbersAreBroughtIntoRange) {
    OpenSprites(5);
    Select(3);
    // The cases run in this order on one form. A number above the count becomes the last sprite,
    // and 0 or text that is no number becomes 1. An empty box is left alone so that the user can
    // go on typing, and the picture stays at width 4 from the case before it.
    const struct {
        const char* typed;
        const char* text;
        int width;
    } cases[] = {{"9", "5", 5}, {"0", "1", 1}, {"4", "4", 4}, {"", "", 4}, {"x", "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(form->SprNo->Text(), c.text);
        EXPECT_EQ(ShownWidth(), c.width);
    }
    // The details keep describing the sprite shown when the chunk was selected.
    EXPECT_EQ(Memo()[11], "Width: 1");
}

TEST_F(Spr2PreviewTest, TheChannelButtonsSwitchTheImage) {
    OpenSprites(2);
    Select(3);
    form->Alpha->click();
    // The same pixel is read through each channel: alpha 16 is shown as grey 127, depth 200 as
    // grey 200 and colour 1 as RGB(10, 0, 0).
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), Grey(127));
    form->ZBuffer->click();
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), Grey(200));
    form->Sprite->click();
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(10, 0, 0));
    EXPECT_EQ(form->SprNo->Text(), "1");
}

TEST_F(Spr2PreviewTest, PaletteUsedIsTheChunksOwnIdEvenWhenSpritesUseTheirOwn) {
    // The chunk names palette 9 and its sprite palette 4. Both exist, so the details show which of
    // the two is reported.
    OpenSprites(1, 9, 4);
    Select(3);
    EXPECT_EQ(Memo().last(), "Palette used: 9");
}

TEST_F(Spr2PreviewTest, AChunkThatDoesNotDecodeShowsNoImage) {
    OpenSprites(1, 77, 78); // neither palette exists
    Select(3);
    EXPECT_TRUE(form->PreviewImage->Picture().Empty());
    // The SPR2 lines are written even without a picture, with a size of zero and -1 for the
    // palette; no error is raised.
    EXPECT_EQ(Memo().mid(11), (QStringList{"Width: 0", "Height: 0", "Palette used: -1"}));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

namespace {

// An SPR# chunk that cannot be shown leaves the sprite number shown, and it still pages
// through the sprites of the SPR2 chunk before it.
TEST_F(FormFixture, AnSprSharpChunkThatCannotBeShownKeepsTheLastSpr2Sprites) {
    IffWriter file;
    file.Chunk("PALT", 9, "palette", testkit::PaltBody({clWhite, RGB(10, 0, 0)}));
    file.Chunk("SPR2", 1, "sprites", Sprites(3, 9, 9));
    file.Chunk("SPR#", 2, "unknown version", testkit::SprSharpBody({}, 9, 503));
    Open(file);
    Select(1);
    Select(2);
    ASSERT_TRUE(form->SprNo->isVisibleTo(form.get()));
    TypeInto(form->SprNo, "3");
    EXPECT_EQ(form->PreviewImage->Picture().Width(), 3);
}

} // namespace

/*
 * Checks the preview of SPR# chunks, where typing a number runs the whole selection again instead
 * of only changing the picture. The fixture opens one file for all tests, with the palette at row
 * 1, five sprites at row 2, three at row 3, none at row 4, an unknown version at row 5 and a
 * big-endian chunk of version 1001 at row 6. As sprite n is n pixels wide, the picture's width
 * tells which one is shown. Tests that look at painting or layout show the form first and let
 * pending events run before they measure.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "testkit/SpriteWriter.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// Sprite k (from 0) is k + 1 pixels wide and one high, painted in colour 1.
Bytes Sprites(int count, std::uint32_t version = 504, bool bigEndian = false) {
    std::vector<testkit::SprSharpSprite> sprites;
    for (int k = 0; k < count; ++k) {
        testkit::SprSharpCommands stream;
        // One run of k + 1 pixels in colour 1 fills the row, so the sprite has no transparent
        // pixel.
        stream.Row(testkit::SprSharpRow().Repeat(static_cast<std::uint8_t>(k + 1), 1)).End();
        sprites.emplace_back(static_cast<std::uint16_t>(k + 1), 1, stream.Data());
    }
    return testkit::SprSharpBody(sprites, 7, version, bigEndian);
}

class SprSharpPreviewTest : public FormFixture {
protected:
    // Opening the file here is possible because the base class, and the form with it, is
    // constructed before this body runs.
    SprSharpPreviewTest() {
        std::vector<TColor> colours(256, clBlack);
        colours[1] = RGB(0, 200, 0);
        // Entry 255 is the background colour of the sprites. Its odd value cannot be confused with
        // the black of the unused entries when a test looks for it as the transparent colour.
        colours[255] = RGB(1, 2, 3);
        IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR#", 1, "five", Sprites(5));
        file.Chunk("SPR#", 2, "three", Sprites(3));
        file.Chunk("SPR#", 3, "none", Sprites(0));
        // The sprites themselves are well formed, so nothing but the version number can keep this
        // chunk from showing.
        file.Chunk("SPR#", 4, "unknown version", Sprites(3, 507));
        file.Chunk("SPR#", 5, "online, big-endian", Sprites(2, 1001, true));
        Open(file);
    }
    bool ImageShown() const { return form->PreviewImage->isVisibleTo(form.get()); }
    int ShownWidth() const { return form->PreviewImage->Picture().Width(); }
    void Type(const QString& text) { TypeInto(form->Spr1No, text); }
};

TEST_F(SprSharpPreviewTest, ShowsTheChosenSpriteWithItsBackgroundTransparent) {
    Select(2);
    EXPECT_EQ(state.PreviewKind, PreviewKind::SprSharp);
    EXPECT_TRUE(ImageShown());
    EXPECT_TRUE(form->Spr1No->isVisibleTo(form.get()));
    EXPECT_FALSE(form->SprNo->isVisibleTo(form.get()));
    EXPECT_EQ(ShownWidth(), 1);
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(0, 200, 0));
    EXPECT_EQ(form->PreviewImage->Picture().TransparentColor, RGB(1, 2, 3));
    EXPECT_TRUE(form->PreviewImage->Transparent());
    EXPECT_EQ(Memo().size(), 9); // no lines of its own
}

// However many settings a selection makes, and even when it runs again nested, the picture
// is converted for the screen once, when it is painted.
TEST_F(SprSharpPreviewTest, ASelectionConvertsThePictureOnce) {
    // The conversion happens on painting, so without a visible window the counter would have
    // nothing to count.
    form->show();
    const struct {
        const char* name;
        const char* typed; // in the first chunk, before the second is selected
        int width;
    } cases[] = {{"the number carries over", "2", 2}, {"the number starts over", "5", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(2);
        Type(c.typed);
        // Paints what the first chunk and the typing left pending, so that the counter read next
        // covers the second selection alone.
        QApplication::processEvents();
        const int before = form->PreviewImage->Conversions();
        Select(3);
        QApplication::processEvents();
        EXPECT_EQ(form->PreviewImage->Conversions(), before + 1);
        // The 2 is kept among three sprites and gives width 2; the 5 is too high, starts over at 1
        // and gives width 1.
        EXPECT_EQ(form->PreviewImage->ShownImage().width(), c.width);
    }
}

TEST_F(SprSharpPreviewTest, ANumberAboveTheCountStartsOverAtOne) {
    Select(2);
    Type("5");
    EXPECT_EQ(ShownWidth(), 5);
    Select(3);
    EXPECT_EQ(form->Spr1No->Text(), "1");
    EXPECT_EQ(ShownWidth(), 1);
}

TEST_F(SprSharpPreviewTest, TypingReRunsTheWholeSelection) {
    Select(3);
    // Each case types into the same chunk of three sprites. A 7 is above the count and an empty
    // box holds no number, so both become 1, whereas a 0 stays in the box and hides the picture.
    const struct {
        const char* typed;
        const char* text;
        bool shown;
        int width;
    } cases[] = {
        {"2", "2", true, 2}, {"7", "1", true, 1}, {"0", "0", false, 1}, {"", "1", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, so that the header line found at the end can only come from a new run of
        // the selection.
        form->TypeDetail->Clear();
        Type(c.typed);
        EXPECT_EQ(form->Spr1No->Text(), c.text);
        EXPECT_EQ(ImageShown(), c.shown);
        // For the typed 0 no picture shows, and the width in that case is not looked at.
        if (c.shown) {
            EXPECT_EQ(ShownWidth(), c.width);
        }
        EXPECT_EQ(Memo().value(0), "--Resource--"); // the details were written again
    }
}

// A form other than the game's own is shown and named in the details.
TEST_F(SprSharpPreviewTest, AnotherFormIsShownAndNamedInTheDetails) {
    Select(6);
    ASSERT_TRUE(ImageShown());
    EXPECT_EQ(ShownWidth(), 1);
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(0, 200, 0));
    const QStringList memo = Memo();
    ASSERT_EQ(memo.size(), 9 + 4);
    EXPECT_EQ(memo.mid(9), QStringList({"Version: 1001 (the online game's form)", "Sprites: 2",
                                        "Palette: 7", "Byte order: big-endian"}));
    Type("2");
    EXPECT_EQ(ShownWidth(), 2);
    EXPECT_EQ(Memo().size(), 9 + 4) << "written once per run of the selection";
    // This chunk has two sprites, so 3 is one too many and starts over at 1.
    Type("3");
    EXPECT_EQ(form->Spr1No->Text(), "1") << "beyond the frames found";
}

TEST_F(SprSharpPreviewTest, NoSpritesOrAnUnknownVersionHideThePicture) {
    for (const int row : {4, 5}) {
        SCOPED_TRACE(row);
        // Every round begins with a chunk that shows, so the picture has something to lose and the
        // number box is already visible.
        Select(2);
        ASSERT_TRUE(ImageShown());
        Select(row);
        EXPECT_FALSE(ImageShown());
        EXPECT_TRUE(form->Spr1No->isVisibleTo(form.get())); // left as it was
    }
}

// Save Bitmap stays where it was, at the bottom of the pane, when the picture goes.
TEST_F(SprSharpPreviewTest, SaveBitmapStaysAtTheBottomWhenThePictureIsHidden) {
    form->show();
    Select(2);
    QApplication::processEvents();
    ASSERT_TRUE(ImageShown());
    // Remembered while the picture is visible, to be compared with the button's place once the
    // picture is gone.
    const QRect shown = form->SaveBmp->geometry();
    EXPECT_EQ(shown.bottom(), form->Panel4->contentsRect().bottom());
    // QRect's bottom is the last row inside the rectangle, so the button's top is one more when
    // the two touch.
    EXPECT_EQ(form->PreviewImage->geometry().bottom() + 1, shown.top()) << "the picture above it";
    // The chunk without sprites hides the picture but leaves the button visible, so a layout that
    // closed the gap would move it.
    Select(4);
    QApplication::processEvents();
    ASSERT_FALSE(ImageShown());
    ASSERT_TRUE(form->SaveBmp->isVisible());
    EXPECT_EQ(form->SaveBmp->geometry(), shown);
}

} // namespace

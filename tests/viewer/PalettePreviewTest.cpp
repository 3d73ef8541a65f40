/*
 * Checks how a palette chunk is drawn as a picture and how the readout follows the mouse over it.
 * The tests build files with a palette whose colours follow from the entry number, select the
 * chunk in the form and compare pixels with the same formula. Mouse events are sent straight to
 * the preview pane, and both the hint text the pane holds and the tooltip on screen are examined.
 * The tooltip disappears with a delay, so its absence after a change has to be waited for, while
 * the hint text can be read at once.
 */
#include "FormFixture.h"

#include "graphics/Color.h"
#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/BmpWriter.h"
#include "testkit/SpriteWriter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QtTest/QTest>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// Every colour different, and every component different from the others.
TColor PaletteColour(int index) {
    // The casts keep the low 8 bits, so only blue wraps round: entry 200 has red 200, green 55 and
    // blue 120, as 1400 - 5 * 256 = 120.
    return RGB(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index),
               static_cast<std::uint8_t>(index * 7));
}

std::vector<TColor> FullPalette() {
    std::vector<TColor> colours;
    for (int i = 0; i < 256; ++i) {
        colours.push_back(PaletteColour(i));
    }
    return colours;
}

class PalettePreviewTest : public FormFixture {
protected:
    // The form must be on screen, because isVisible() is false for the children of a hidden
    // window.
    PalettePreviewTest() { form->show(); }

    // Moves the mouse over the preview pane to (x, y) of the picture's canvas, as the pane sees
    // it: the picture's own pixels at 1x.
    void MoveMouse(int x, int y) {
        QWidget* viewport = form->PreviewImage->viewport();
        // The canvas need not start at the pane's corner, so its position is added. At a higher
        // zoom x and y count screen pixels of the enlarged canvas, not picture pixels.
        const QPoint local = form->PreviewImage->Canvas()->pos() + QPoint(x, y);
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(viewport->mapToGlobal(local)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent returns after the event has been handled, so a test can read the hint text on
        // the next line. The real mouse pointer is not moved.
        QApplication::sendEvent(viewport, &move);
    }
    static bool HintShown() { return QToolTip::isVisible(); }
    // The tooltip fades out after a short delay.
    static bool HintGone() {
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    }
    const TBitmap& Picture() const { return form->PreviewImage->Picture(); }
};

TEST_F(PalettePreviewTest, DrawsSixteenBySixteenOpaqueCells) {
    IffWriter file;
    file.Chunk("BMP_", 1, "sprite", testkit::BmpBody(testkit::BmpPattern(3, 3, 24)));
    file.Chunk("PALT", 2, "colours", testkit::PaltBody(FullPalette()));
    Open(file);
    Select(1); // a bitmap first: it leaves transparency on and a picture of its own size
    Select(2);
    ASSERT_EQ(Picture().Width(), 256);
    ASSERT_EQ(Picture().Height(), 256);
    for (int index = 0; index < 256; ++index) {
        SCOPED_TRACE(index);
        // Entries run along a row first: entry 37 is in column 5 of row 2, so its cell starts at
        // (80, 32) and ends at (95, 47). Testing all four corners catches a cell that is one pixel
        // too small or shifted.
        const int left = 16 * (index % 16);
        const int top = 16 * (index / 16);
        const std::pair<int, int> corners[] = {
            {left, top}, {left + 15, top}, {left, top + 15}, {left + 15, top + 15}};
        for (const auto& [x, y] : corners) {
            EXPECT_EQ(Picture().Pixel(x, y), PaletteColour(index));
        }
    }
    EXPECT_FALSE(form->PreviewImage->Transparent());
    // Checks the image as it is shown, since the flag alone would not prove that the pixels are
    // opaque.
    EXPECT_EQ(qAlpha(form->PreviewImage->ShownImage().pixel(0, 0)), 255);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Palette);
    EXPECT_TRUE(form->PreviewImage->isVisible());
    EXPECT_TRUE(form->SaveBmp->isVisible());
    EXPECT_FALSE(form->PreviewText->isVisible());
    EXPECT_EQ(Memo().size(), 9) << "the palette adds no lines of its own";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PalettePreviewTest, ReadsAllEntriesWhateverTheHeaderSaysAndBlacksOutAShortBody) {
    Bytes announcesFew = testkit::PaltBody(FullPalette());
    // Overwrites the header's count with 16. Entry 200, read below, lies far beyond that and must
    // still have its own colour.
    testkit::PutU32LE(announcesFew, 4, 16);
    // 20 whole entries and one cut after its red byte.
    Bytes shortBody = testkit::PaltBody(FullPalette(), 21);
    // An entry takes three bytes, so dropping two from 21 entries leaves entry 20 with red alone.
    shortBody.resize(shortBody.size() - 2);
    IffWriter file;
    file.Chunk("PALT", 1, "few", announcesFew);
    file.Chunk("PALT", 2, "short", shortBody);
    Open(file);
    Select(1);
    // Column 8 of row 12 is entry 12 * 16 + 8 = 200.
    EXPECT_EQ(Picture().Pixel(16 * 8, 16 * 12), PaletteColour(200));
    Select(2);
    // Entry 19, in column 3 of row 1, is the last whole one. Entry 20 beside it is black
    // altogether, without the red that was read, and so is entry 255, which has no bytes at all.
    EXPECT_EQ(Picture().Pixel(16 * 3, 16), PaletteColour(19));
    EXPECT_EQ(Picture().Pixel(16 * 4, 16), clBlack);
    EXPECT_EQ(Picture().Pixel(255, 255), clBlack);
}

// Where the mouse is and the readout expected there, written out from the palette above
// (entry i: red i, green 255 - i, blue 7i modulo 256). Outside the picture the pixel query
// answers all bits set.
struct HintCase {
    int x;
    int y;
    const char* hint;
    // When false, the pane still works out the hint text but no tooltip may show.
    bool overPicture;
};

TEST_F(PalettePreviewTest, HintNamesTheCellUnderTheMouse) {
    IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody(FullPalette()));
    Open(file);
    Select(1);
    // The number is 16 * (y / 16) + x / 16 in whole numbers: (15, 40) gives 32 and one pixel to
    // the right gives 33. It is not limited to the picture, so x = 256 gives column 16 and number
    // 16, and y = 256 gives 256, one past the last entry.
    const std::vector<HintCase> cases = {
        {15, 40, "Color: 32\nRed: 32\nGreen: 223\nBlue: 224", true},
        {16, 40, "Color: 33\nRed: 33\nGreen: 222\nBlue: 231", true},
        {40, 20, "Color: 18\nRed: 18\nGreen: 237\nBlue: 126", true},
        {0, 0, "Color: 0\nRed: 0\nGreen: 255\nBlue: 0", true},
        {255, 255, "Color: 255\nRed: 255\nGreen: 0\nBlue: 249", true},
        {256, 0, "Color: 16\nRed: 255\nGreen: 255\nBlue: 255", false},
        {0, 256, "Color: 256\nRed: 255\nGreen: 255\nBlue: 255", false},
        {300, 10, "Color: 18\nRed: 255\nGreen: 255\nBlue: 255", false},
    };
    // The cases outside the picture come last, so the first of them finds a tooltip still showing
    // and has to make it go away.
    for (const HintCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        MoveMouse(c.x, c.y);
        const QString expected = QString::fromUtf8(c.hint);
        EXPECT_EQ(form->PreviewImage->HintText(), expected);
        if (c.overPicture) {
            EXPECT_TRUE(HintShown());
            EXPECT_EQ(QToolTip::text(), expected);
        } else {
            EXPECT_TRUE(HintGone());
        }
    }
}

// The mouse stands on screen pixels of the zoomed picture; the hint names the cell shown there.
TEST_F(PalettePreviewTest, AtFourTimesTheHintNamesTheCellUnderTheMouse) {
    IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody(FullPalette()));
    Open(file);
    Select(1);
    PictureView view;
    view.Zoom = 4;
    form->PreviewImage->SetView(view);
    QApplication::processEvents();
    // 256 picture pixels at zoom 4 make 1024. The mouse positions below are only right once the
    // canvas has this size.
    ASSERT_EQ(form->PreviewImage->Canvas()->size(), QSize(1024, 1024));
    // A cell is now 64 screen pixels wide. The point (197, 188) falls on picture pixel (49, 47),
    // so column 3 of row 2, which is entry 35.
    const std::vector<HintCase> cases = {
        // screen pixel within the canvas, and the cell under it
        {0, 0, "Color: 0\nRed: 0\nGreen: 255\nBlue: 0", true},
        {63, 63, "Color: 0\nRed: 0\nGreen: 255\nBlue: 0", true},
        {64, 63, "Color: 1\nRed: 1\nGreen: 254\nBlue: 7", true},
        {64 * 3 + 5, 64 * 2 + 60, "Color: 35\nRed: 35\nGreen: 220\nBlue: 245", true},
        {1023, 1023, "Color: 255\nRed: 255\nGreen: 0\nBlue: 249", true},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        MoveMouse(c.x, c.y);
        const QString expected = QString::fromUtf8(c.hint);
        EXPECT_EQ(form->PreviewImage->HintText(), expected);
        EXPECT_TRUE(HintShown());
        EXPECT_EQ(QToolTip::text(), expected);
    }
}

TEST_F(PalettePreviewTest, LeavingThePaneHidesTheHint) {
    IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody(FullPalette()));
    Open(file);
    Select(1);
    MoveMouse(20, 20);
    ASSERT_TRUE(HintShown());
    // Moving the mouse sends no leave event here, so the test sends one itself, to the same widget
    // that gets the moves.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->PreviewImage->viewport(), &leave);
    EXPECT_TRUE(HintGone());
}

TEST_F(PalettePreviewTest, FallsSilentWhenAnotherViewReplacesThePalette) {
    IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody(FullPalette()));
    // At 300 by 300 the bitmap covers the point (40, 20), so the mouse is over a picture there too
    // and the hint must stay empty because of the view, not the position. The unknown chunk covers
    // the case of a view without a picture.
    file.Chunk("BMP_", 2, "picture", testkit::BmpBody(testkit::BmpPattern(300, 300, 24)));
    file.Chunk("XXXX", 3, "unknown", Bytes{1, 2, 3});
    Open(file);
    for (int other : {2, 3}) {
        SCOPED_TRACE(other);
        // Going back to the palette in each round also checks that its hint works again after
        // another view has silenced it.
        Select(1);
        MoveMouse(40, 20);
        ASSERT_TRUE(HintShown());
        Select(other);
        // Selecting the other chunk must itself clear the text, before the mouse moves again. The
        // second move then checks that the pane no longer makes a palette hint; the old tooltip
        // has to be gone by then, or it would be taken for a new one.
        EXPECT_EQ(form->PreviewImage->HintText(), QString()) << "no stale palette text";
        EXPECT_TRUE(HintGone());
        MoveMouse(40, 20);
        EXPECT_EQ(form->PreviewImage->HintText(), QString());
        EXPECT_FALSE(HintShown());
    }
}

} // namespace

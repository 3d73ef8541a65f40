#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "testkit/BmpWriter.h"
#include "testkit/SpriteWriter.h"

#include <QFrame>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// A palette whose entries 1 and 2 are green (2 only so that a reading must say it is shared),
// 3 red, and 255 the SPR# background; an SPR# sprite of 2 x 1 (colour 3, colour 1), an SPR2
// sprite of 1 x 2 (one pixel of colour 3 at depth 200, alpha 16, under it nothing) and a
// 24-bit bitmap.
class StatusBarTest : public FormFixture {
protected:
    StatusBarTest() {
        std::vector<TColor> colours(256, clBlack);
        colours[1] = RGB(0, 200, 0);
        colours[2] = RGB(0, 200, 0);
        colours[3] = RGB(250, 0, 0);
        colours[255] = RGB(1, 2, 3);
        testkit::SprSharpCommands sprSharp;
        sprSharp.Row(testkit::SprSharpRow().Pixels({3, 1})).End();
        testkit::Spr2Commands spr2;
        spr2.Row().PixelsAlpha({{200, 3, 16}}).End();
        IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR#", 1, "sprite", testkit::SprSharpBody({{2, 1, sprSharp.Data()}}, 7));
        file.Chunk("SPR2", 2, "sprite", testkit::Spr2Body({{1, 2, 7, spr2.Data()}}, 7));
        file.Chunk("BMP_", 3, "bitmap", testkit::BmpBody(bitmap));
        file.Chunk("STR#", 4, "strings", {});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Open(file);
    }
    // Moves the mouse to the middle of picture pixel (x, y) and reads what the bar says of it.
    QString PixelAt(int x, int y) {
        TImage& pane = *form->PreviewImage;
        const int factor = pane.Factor();
        const QPoint onCanvas(x * factor + factor / 2, y * factor + factor / 2);
        // Sent as it is: QTest takes the point (0, 0) for the widget's middle.
        const QPointF at = pane.Canvas()->mapTo(pane.viewport(), onCanvas);
        QMouseEvent move(QEvent::MouseMove, at, pane.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &move);
        return form->Status->PixelInfo->text();
    }
    QString Picture() const { return form->Status->PictureInfo->text(); }

    const testkit::BmpImage bitmap = testkit::BmpPattern(4, 3, 24);
};

TEST_F(StatusBarTest, TellsWhatThePixelUnderTheMouseHolds) {
    const TColor bitmapPixel = testkit::BmpPixelColour(bitmap, 2, 1);
    const struct {
        int Row;
        QPoint Pixel;
        QString Reading;
    } cases[] = {
        {1, {17, 0}, "17, 0: index 1, RGB 0 200 0"},
        {1, {50, 5}, "50, 5: index 3, RGB 250 0 0"},
        {2, {0, 0}, "0, 0: index 3, RGB 250 0 0"},
        {2, {1, 0}, "1, 0: index 1, RGB 0 200 0 (2 entries have this colour)"},
        {3, {0, 0}, "0, 0: RGB 250 0 0, alpha 127, depth 200"},
        {3, {0, 1}, "0, 1: transparent"},
        {4,
         {2, 1},
         QStringLiteral("2, 1: RGBA %1 %2 %3 255")
             .arg(RedOf(bitmapPixel))
             .arg(GreenOf(bitmapPixel))
             .arg(BlueOf(bitmapPixel))},
        // The bitmap's top-left pixel is fuchsia, which the pane shows transparent.
        {4, {0, 0}, "0, 0: RGBA 255 0 255 0"},
    };
    for (const auto& c : cases) {
        Select(c.Row);
        EXPECT_EQ(PixelAt(c.Pixel.x(), c.Pixel.y()), c.Reading) << "row " << c.Row;
    }
    // Outside the picture and after the mouse left, nothing.
    QTest::mouseMove(form->PreviewImage->viewport(), QPoint(200, 200));
    EXPECT_EQ(form->Status->PixelInfo->text(), QString());
    PixelAt(1, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->PreviewImage->viewport(), &leave);
    EXPECT_EQ(form->Status->PixelInfo->text(), QString());
}

TEST_F(StatusBarTest, ShowsThePicturesSizeAndZoomWhileAPictureShows) {
    Select(4);
    EXPECT_EQ(Picture(), "4 \u00D7 3 at 1\u00D7");
    PictureView zoomed = form->PreviewImage->View();
    zoomed.Zoom = 4;
    form->PreviewImage->SetView(zoomed);
    EXPECT_EQ(Picture(), "4 \u00D7 3 at 4\u00D7");
    EXPECT_EQ(PixelAt(3, 2).left(6), "3, 2: ") << "the pixel under the mouse, at any zoom";
    Select(1);
    EXPECT_EQ(Picture(), "256 \u00D7 256 at 4\u00D7");
    Select(5);
    EXPECT_EQ(Picture(), QString()) << "a string table shows no picture";
}

// Hidden while it has nothing to say, so the window starts as it always has; when it comes up
// the window grows by its height and the columns keep theirs.
TEST_F(StatusBarTest, ComesUpBelowTheColumnsWithoutTakingTheirRoom) {
    ViewerState fresh;
    TIFFForm window(fresh);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.Status->isVisible());
    EXPECT_EQ(window.size(), QSize(835, 457));
    EXPECT_EQ(window.Panel1->geometry(), QRect(0, 41, 835, 416));

    ASSERT_FALSE(form->Status->isVisible()) << "nothing shown yet";
    // Where the screen has room below the window.
    form->move(form->screen()->availableGeometry().topLeft());
    QApplication::processEvents();
    const QRect columns = form->Panel1->geometry();
    Select(4);
    QApplication::processEvents();
    EXPECT_TRUE(form->Status->isVisible());
    EXPECT_EQ(form->Panel1->geometry(), columns);
    EXPECT_EQ(form->Status->geometry().bottom(), form->height() - 1) << "at the window's foot";
    // The window's size is kept as it is without the bar, which it grows by again next time.
    const QSize grown = form->size();
    form->close();
    TIFFForm next(state);
    EXPECT_EQ(next.size() + QSize(0, form->Status->Room()), grown);
}

} // namespace

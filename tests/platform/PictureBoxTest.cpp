#include "platform/PictureBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

const TColor Key = RGB(0, 200, 0);

// A width x height picture in `colour`, its top-left pixel the key colour.
TBitmap Picture(int width, int height, TColor colour) {
    TBitmap bitmap;
    bitmap.Reset(width, height, colour);
    bitmap.SetPixel(0, 0, Key);
    return bitmap;
}

class PictureBoxTest : public ::testing::Test {
protected:
    PictureBoxTest() {
        pane.resize(200, 150);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    // Handles what the window has pending, painting included.
    static void Settle() { QApplication::processEvents(); }
    // What the pane shows at (x, y) of the picture, as painted.
    QRgb Painted(int x, int y) {
        return pane.viewport()->grab().toImage().pixel(pane.Canvas()->pos() + QPoint(x, y));
    }
    [[nodiscard]] QRgb PaneColour() const {
        return pane.viewport()->palette().color(QPalette::Window).rgb();
    }

    TImage pane;
};

TEST_F(PictureBoxTest, ConvertsOncePerShownPicture) {
    Settle();
    const int before = pane.Conversions();
    pane.Assign(Picture(20, 10, clWhite));
    pane.SetTransparentColor(Key);
    pane.SetTransparent(true);
    EXPECT_EQ(pane.Conversions(), before) << "nothing is converted before it is shown";
    Settle();
    EXPECT_EQ(pane.Conversions(), before + 1);
    EXPECT_EQ(qAlpha(pane.ShownImage().pixel(0, 0)), 0);
    EXPECT_EQ(pane.ShownImage().pixel(1, 0), qRgb(255, 255, 255));
    pane.Canvas()->repaint();
    EXPECT_EQ(pane.Conversions(), before + 1) << "an unchanged picture is painted as it was";

    // Pictures replaced before they were painted are never converted.
    pane.Assign(Picture(30, 10, clBlack));
    pane.Clear();
    pane.Assign(Picture(40, 10, RGB(1, 2, 3)));
    pane.EditPicture().SetPixel(1, 0, RGB(9, 8, 7));
    pane.Refresh();
    Settle();
    EXPECT_EQ(pane.Conversions(), before + 2);
    EXPECT_EQ(pane.ShownImage().pixel(1, 0), qRgb(9, 8, 7));
    EXPECT_EQ(pane.Conversions(), before + 2);
}

TEST_F(PictureBoxTest, PaintsTopLeftWithThePaneBehindTransparentPixels) {
    pane.Assign(Picture(20, 10, RGB(10, 20, 30)));
    pane.SetTransparentColor(Key);
    pane.SetTransparent(true);
    Settle();
    EXPECT_EQ(pane.Canvas()->pos(), QPoint(0, 0));
    EXPECT_EQ(pane.Canvas()->size(), QSize(20, 10));
    EXPECT_EQ(Painted(0, 0), PaneColour());
    EXPECT_EQ(Painted(19, 9), qRgb(10, 20, 30));
    EXPECT_EQ(Painted(20, 9), PaneColour());
    pane.SetTransparent(false);
    Settle();
    EXPECT_EQ(Painted(0, 0), qRgb(0, 200, 0));
}

TEST_F(PictureBoxTest, ALargerPictureScrolls) {
    pane.Assign(Picture(500, 400, clWhite));
    Settle();
    EXPECT_GT(pane.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(pane.verticalScrollBar()->maximum(), 0);
    pane.horizontalScrollBar()->setValue(300);
    Settle();
    EXPECT_EQ(pane.Canvas()->pos().x(), -300);
    pane.Clear();
    Settle();
    EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 0);
}

} // namespace

/*
 * Checks a scrolling picture pane by comparing the pixels it paints, its zoom factor, its scroll
 * bars and its count of conversions with worked-out values. A test assigns a bitmap, changes the
 * view or sends mouse, wheel and key events, lets pending events run and then looks at a grab of
 * the viewport or canvas. The pane turns a picture into a screen image when it is first painted,
 * and zooming, backdrops and the grid work from that image. The canvas is the widget the picture
 * is drawn on: centred while it is smaller than the pane, moved to negative positions when
 * scrolled.
 */
#include "platform/PictureBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <utility>
#include <vector>

namespace {

const TColor Key = RGB(0, 200, 0);

// A width x height picture in `colour`, its top-left pixel the key colour.
TBitmap Picture(int width, int height, TColor colour) {
    TBitmap bitmap;
    bitmap.Reset(width, height, colour);
    // One key pixel in a corner is enough to tell a transparent pixel from a drawn one, with its
    // neighbour at (1, 0) for comparison.
    bitmap.SetPixel(0, 0, Key);
    return bitmap;
}

class PictureBoxTest : public ::testing::Test {
protected:
    PictureBoxTest() {
        // The fit and centring tests work out their numbers from this size.
        pane.resize(200, 150);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    // Handles what the window has pending, painting included.
    static void Settle() { QApplication::processEvents(); }
    // What the pane shows at (x, y) of the picture, as painted.
    QRgb Painted(int x, int y) {
        // Adding the canvas position takes account of centring and scrolling. At a larger zoom x
        // and y count screen pixels: at 8x the picture's second column starts at x = 8.
        return pane.viewport()->grab().toImage().pixel(pane.Canvas()->pos() + QPoint(x, y));
    }
    [[nodiscard]] QRgb PaneColour() const {
        return pane.viewport()->palette().color(QPalette::Window).rgb();
    }
    // The canvas as painted, one image pixel per screen pixel.
    QImage PaintedCanvas() { return pane.Canvas()->grab().toImage(); }
    void SetZoom(int factor) {
        PictureView view = pane.View();
        view.Zoom = factor;
        // With Fit on, the factor would come from the pane's size and not from Zoom.
        view.Fit = false;
        pane.SetView(view);
        Settle();
    }
    void SetView(Backdrop behind, bool grid = false) {
        // Starts from the present view, so the zoom set before is kept.
        PictureView view = pane.View();
        view.Behind = behind;
        view.Grid = grid;
        pane.SetView(view);
        Settle();
    }
    // Sends a mouse event to the pane at `at` of its viewport.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* viewport = pane.viewport();
        // `button` is the one that changed and `held` the ones down during the event, so a move
        // passes no button but may have some held.
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void Wheel(int notches, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = pane.viewport();
        const QPoint at(10, 10);
        QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(),
                          QPoint(0, notches * 120), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport, &event);
        Settle();
    }

    TImage pane;
};

TEST_F(PictureBoxTest, ConvertsOncePerShownPicture) {
    // Lets the window's first painting finish, so that later conversions are counted from a steady
    // number.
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
    // The pixel is changed in place, so Refresh has to tell the pane. It comes before the first
    // painting of this picture and adds no conversion of its own.
    pane.EditPicture().SetPixel(1, 0, RGB(9, 8, 7));
    pane.Refresh();
    Settle();
    // Two pictures were assigned and one cleared since the last count, but just the last was
    // painted, which makes one more.
    EXPECT_EQ(pane.Conversions(), before + 2);
    EXPECT_EQ(pane.ShownImage().pixel(1, 0), qRgb(9, 8, 7));
    EXPECT_EQ(pane.Conversions(), before + 2);
}

TEST_F(PictureBoxTest, PaintsInTheMiddleWithThePaneBehindTransparentPixels) {
    pane.Assign(Picture(20, 10, RGB(10, 20, 30)));
    pane.SetTransparentColor(Key);
    pane.SetTransparent(true);
    Settle();
    const QSize room = pane.viewport()->size();
    // The space left over is shared by both sides; one pixel of tolerance covers an odd remainder.
    EXPECT_NEAR(pane.Canvas()->x(), (room.width() - 20) / 2, 1);
    EXPECT_NEAR(pane.Canvas()->y(), (room.height() - 10) / 2, 1);
    EXPECT_EQ(pane.Canvas()->size(), QSize(20, 10));
    EXPECT_EQ(Painted(0, 0), PaneColour());
    EXPECT_EQ(Painted(19, 9), qRgb(10, 20, 30));
    // The picture's columns are 0 to 19, so x = 20 is the first pixel beside it.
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
    // Scrolling by 300 moves the canvas as far to the left.
    EXPECT_EQ(pane.Canvas()->pos().x(), -300);
    pane.Clear();
    Settle();
    EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 0);
}

// Three by two pixels, each its own colour; the top-left one the key colour.
TBitmap SixColours() {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Red tells the column (10, 50, 90) and green the row (20, 120), so a pixel painted in
            // the wrong place shows up as a wrong colour.
            bitmap.SetPixel(x, y,
                            RGB(static_cast<std::uint8_t>(40 * x + 10),
                                static_cast<std::uint8_t>(100 * y + 20), 77));
        }
    }
    bitmap.SetPixel(0, 0, Key);
    // The bitmap names its transparent colour, but painting it as transparent also takes
    // SetTransparent(true) on the pane. Without that the key pixel is painted like the others.
    bitmap.TransparentColor = Key;
    return bitmap;
}

QRgb Rgb(TColor colour) {
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

TEST_F(PictureBoxTest, EveryZoomPaintsEachPixelAsAWholeSquareFromOneConversion) {
    const TBitmap picture = SixColours();
    pane.Assign(picture);
    Settle();
    // Taken after the first painting, so that the one conversion needed is already counted.
    const int conversions = pane.Conversions();
    for (const int factor : ZoomFactors) {
        SCOPED_TRACE(factor);
        SetZoom(factor);
        EXPECT_EQ(pane.Factor(), factor);
        EXPECT_EQ(pane.Canvas()->size(), QSize(3 * factor, 2 * factor));
        const QImage painted = PaintedCanvas();
        // Stops here on a wrong size, since the loops below would read outside the image.
        ASSERT_EQ(painted.size(), QSize(3 * factor, 2 * factor));
        for (int y = 0; y < 2 * factor; ++y) {
            for (int x = 0; x < 3 * factor; ++x) {
                // Whole-number division leads from a screen pixel back to its picture pixel: at
                // 3x, x = 5 belongs to column 1. A smoothed enlargement would fail at the borders.
                ASSERT_EQ(painted.pixel(x, y), Rgb(picture.Pixel(x / factor, y / factor)))
                    << "screen pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(pane.Conversions(), conversions) << "zooming paints the one screen image";
    EXPECT_EQ(pane.ShownImage().size(), QSize(3, 2)) << "the screen image keeps its own size";
}

TEST_F(PictureBoxTest, ZoomStepsThroughTheFactorsAndStaysForTheNextPicture) {
    pane.Assign(SixColours());
    pane.ZoomIn();
    pane.ZoomIn();
    // From 1x the steps go to 2x and 3x.
    EXPECT_EQ(pane.Factor(), 3);
    // More steps than there are factors left, so the last ones have nowhere to go.
    for (int k = 0; k < 10; ++k) {
        pane.ZoomIn();
    }
    EXPECT_EQ(pane.Factor(), 16) << "the largest factor is the last";
    pane.ZoomOut();
    EXPECT_EQ(pane.Factor(), 12);
    pane.Assign(Picture(5, 5, clWhite));
    EXPECT_EQ(pane.Factor(), 12);
    // The zoom of 12 is kept for the new picture: 5 * 12 = 60.
    EXPECT_EQ(pane.Canvas()->size(), QSize(60, 60));
    pane.ZoomToActualSize();
    EXPECT_EQ(pane.Factor(), 1);
    pane.ZoomOut();
    EXPECT_EQ(pane.Factor(), 1) << "1x is the smallest";
    SetZoom(0);
    EXPECT_EQ(pane.Factor(), 1) << "a factor out of range is brought into it";
    SetZoom(99);
    EXPECT_EQ(pane.Factor(), 16);
}

// A picture size, the room it is to fit into and the factor expected.
struct FitCase {
    int width;
    int height;
    int roomWidth;
    int roomHeight;
    int factor;
};

TEST(FitZoom, TakesTheLargestWholeFactorThatFitsBetweenOneAndTheLargest) {
    // The factor is the smaller of the two whole quotients: 20x10 in 200x150 allows 10 across and
    // 15 down, so 10, and one pixel less width gives 9. A quotient of 0, as for 300 in 200, is
    // raised to 1, and 500 is cut to 16. A picture without width or height gives 1 and must not
    // lead to a division by zero.
    const std::vector<FitCase> cases = {
        {20, 10, 200, 150, 10}, // not one of the listed factors: any whole one fits
        {20, 10, 199, 150, 9},  {20, 30, 200, 150, 5}, {64, 48, 128, 96, 2},
        {300, 10, 200, 150, 1}, // larger than the room: shown at its own size
        {1, 1, 500, 500, 16},   {0, 0, 200, 150, 1},   {5, 0, 200, 150, 1},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitZoom(c.width, c.height, c.roomWidth, c.roomHeight), c.factor)
            << c.width << "x" << c.height << " in " << c.roomWidth << "x" << c.roomHeight;
    }
}

TEST_F(PictureBoxTest, FitFollowsThePictureAndThePane) {
    PictureView view;
    view.Fit = true;
    pane.SetView(view);
    pane.Assign(Picture(20, 10, clWhite));
    Settle();
    // 200 / 20 is 10, so the picture takes the whole width. A scroll bar would take room from it,
    // hence the zero ranges.
    EXPECT_EQ(pane.Factor(), 10);
    EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(pane.verticalScrollBar()->maximum(), 0);
    pane.resize(100, 150);
    Settle();
    // Half the width allows 100 / 20 = 5, with no call but the resize.
    EXPECT_EQ(pane.Factor(), 5);
    pane.Assign(Picture(40, 40, clWhite));
    // 100 / 40 is 2, known at once without waiting for a painting.
    EXPECT_EQ(pane.Factor(), 2);
    pane.ZoomIn();
    EXPECT_FALSE(pane.View().Fit) << "a step leaves Fit, from the factor it showed";
    EXPECT_EQ(pane.Factor(), 3);
}

TEST_F(PictureBoxTest, TheBackdropShowsOnlyThroughTransparentPixels) {
    // Two transparent pixels, two checks wide at 8x, then a drawn one.
    TBitmap picture = Picture(3, 2, RGB(10, 20, 30));
    // At 8x the two key pixels cover x from 0 to 15 and the drawn one starts at 16. A check is 8
    // screen pixels wide, so each key pixel shows one check.
    picture.SetPixel(1, 0, Key);
    picture.TransparentColor = Key;
    pane.Assign(picture);
    pane.SetTransparent(true);
    SetZoom(8);
    const QRgb opaque = qRgb(10, 20, 30);
    const struct {
        Backdrop behind;
        QRgb topLeft;   // the first check
        QRgb nextCheck; // the one to its right
    } cases[] = {
        {Backdrop::Pane, PaneColour(), PaneColour()},
        {Backdrop::Checkerboard, qRgb(0x99, 0x99, 0x99), qRgb(0x66, 0x66, 0x66)},
        {Backdrop::Black, qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {Backdrop::White, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behind));
        SetView(c.behind);
        EXPECT_EQ(Painted(0, 0), c.topLeft);
        EXPECT_EQ(Painted(7, 7), c.topLeft);
        EXPECT_EQ(Painted(8, 7), c.nextCheck);
        EXPECT_EQ(Painted(15, 0), c.nextCheck);
        EXPECT_EQ(Painted(16, 0), opaque) << "a drawn pixel stays what it is";
        EXPECT_EQ(Painted(0, 8), opaque);
        // The picture is 24 by 16 screen pixels here, so this point is outside it.
        EXPECT_EQ(Painted(30, 20), PaneColour()) << "beyond the picture the pane shows";
    }
    pane.SetTransparent(false);
    Settle();
    EXPECT_EQ(Painted(0, 0), qRgb(0, 200, 0)) << "an opaque picture hides the backdrop";
}

TEST_F(PictureBoxTest, APictureWithOpacityIsBlendedOverTheBackdrop) {
    // One row with a fully opaque pixel and one at about half opacity.
    AlphaBitmap picture(2, 1, "test");
    picture.Blend(0, 0, RGB(200, 100, 0), 255);
    picture.Blend(1, 0, RGB(200, 100, 0), 128);
    pane.AssignWithAlpha(picture);
    ASSERT_NE(pane.AlphaPicture(), nullptr);
    // The plain picture keeps the colour as it was given, not yet blended with a backdrop.
    EXPECT_EQ(pane.Picture().Pixel(1, 0), RGB(200, 100, 0));
    SetView(Backdrop::Black);
    EXPECT_EQ(Painted(0, 0), qRgb(200, 100, 0));
    // Over black the colour is scaled by 128 / 255: 200 becomes 100 and 100 becomes 50.
    EXPECT_EQ(Painted(1, 0), qRgb(100, 50, 0));
    SetView(Backdrop::White);
    // White adds 255 * 127 / 255 = 127 to each channel: 100 + 127, 50 + 127 and 0 + 127.
    EXPECT_EQ(Painted(1, 0), qRgb(227, 177, 127));
    // A picture without opacity takes the place of the other one, which must not stay behind.
    pane.Assign(SixColours());
    EXPECT_EQ(pane.AlphaPicture(), nullptr);
}

TEST_F(PictureBoxTest, TheGridIsDrawnOnlyWhenAskedFromEightTimesOn) {
    pane.Assign(SixColours());
    const QRgb colour = Rgb(SixColours().Pixel(1, 1));
    // Lines are expected where the grid is asked for and the factor is at least 8; one case fails
    // each condition.
    const struct {
        int factor;
        bool grid;
        bool lines;
    } cases[] = {{8, true, true}, {16, true, true}, {6, true, false}, {8, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << "x, grid " << c.grid);
        SetZoom(c.factor);
        SetView(Backdrop::Pane, c.grid);
        const QImage painted = PaintedCanvas();
        // Pixel (1, 1) of the picture begins at (factor, factor) on the canvas. The grid line
        // takes the first column and row of its square and leaves the rest in the pixel's colour.
        const int left = c.factor;
        const int top = c.factor;
        EXPECT_EQ(painted.pixel(left + 1, top + 1), colour) << "inside the pixel";
        EXPECT_EQ(painted.pixel(left + c.factor - 1, top + c.factor - 1), colour);
        EXPECT_EQ(painted.pixel(left, top + 2) != colour, c.lines) << "its left edge";
        EXPECT_EQ(painted.pixel(left + 2, top) != colour, c.lines) << "its top edge";
    }
}

TEST_F(PictureBoxTest, MouseMovesArriveInPictureCoordinatesAtAnyZoom) {
    std::vector<std::pair<int, int>> moves;
    pane.OnMouseMove = [&moves](int x, int y) { moves.emplace_back(x, y); };
    pane.Assign(Picture(100, 100, clWhite));
    SetZoom(4);
    // At 4x the picture is 400 by 400, larger than the pane, so positions are taken relative to
    // the canvas.
    const QPoint canvas = pane.Canvas()->pos();
    Mouse(QEvent::MouseMove, canvas + QPoint(0, 0), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, canvas + QPoint(7, 11), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, canvas + QPoint(8, 12), Qt::NoButton, Qt::NoButton);
    pane.horizontalScrollBar()->setValue(20);
    Settle();
    // Scrolled by 20, the point at x = 1 is 21 on the canvas, and 21 / 4 gives column 5.
    Mouse(QEvent::MouseMove, QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 3}, {5, 0}}));
    // Screen (7, 11) is still in pixel (1, 2), while (8, 12) begins pixel (2, 3). ScreenPoint goes
    // the other way, from the pixel to its top-left corner on the screen.
    EXPECT_EQ(pane.ScreenPoint(2, 3), pane.Canvas()->mapToGlobal(QPoint(8, 12)));
}

TEST_F(PictureBoxTest, CtrlAndTheWheelZoomAndTheWheelAloneScrolls) {
    // Larger than the pane, so it is scrolled rather than centred.
    pane.Assign(Picture(1000, 1000, clWhite));
    Settle();
    // The wheel turns at (10, 10) of the pane: the pixel there stays under the mouse.
    const auto under = [this] { return (QPoint(10, 10) - pane.Canvas()->pos()) / pane.Factor(); };
    // One notch is one step in the list of factors. At 2x the canvas at -10 keeps the pixel in
    // place: (10 + 10) / 2 = 10.
    Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 2);
    EXPECT_EQ(under(), QPoint(10, 10));
    // Two notches in a single event make two steps, from 2x over 3x to 4x.
    Wheel(2, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 4);
    EXPECT_EQ(under(), QPoint(10, 10));
    Wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 3);
    EXPECT_EQ(under(), QPoint(10, 10));
    const int scrolled = pane.verticalScrollBar()->value();
    // Without Ctrl a turn towards the user scrolls down and leaves the factor alone.
    Wheel(-1, Qt::NoModifier);
    EXPECT_EQ(pane.Factor(), 3);
    EXPECT_GT(pane.verticalScrollBar()->value(), scrolled);
}

TEST_F(PictureBoxTest, TheZoomKeysWorkOverThePicture) {
    pane.Assign(Picture(10, 10, clWhite));
    pane.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return pane.hasFocus(); }));
    // The equals key zooms in as well, because on many keyboards plus is the same key with Shift.
    QTest::keyClick(&pane, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 2);
    QTest::keyClick(&pane, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 3);
    QTest::keyClick(&pane, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 2);
    SetZoom(12);
    QTest::keyClick(&pane, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(pane.Factor(), 1);
}

TEST_F(PictureBoxTest, DraggingWithTheMiddleButtonMovesThePicture) {
    pane.Assign(Picture(100, 100, clWhite));
    SetZoom(4);
    // Starts away from the edges, so the drag can move both ways without being stopped by the end
    // of a range.
    pane.horizontalScrollBar()->setValue(100);
    pane.verticalScrollBar()->setValue(100);
    Mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    // The picture follows the mouse, so the scroll values change against its movement. From the
    // press at (100, 100) to (80, 110) is -20 and +10, which takes 100 and 100 to 120 and 90.
    Mouse(QEvent::MouseMove, QPoint(60, 70), Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, QPoint(80, 110), Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(pane.horizontalScrollBar()->value(), 120);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 90);
    Mouse(QEvent::MouseButtonRelease, QPoint(80, 110), Qt::MiddleButton, Qt::NoButton);
    // After the release a move with no button held must not go on with the drag.
    Mouse(QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(pane.horizontalScrollBar()->value(), 120) << "moving without the button scrolls not";
}

TEST_F(PictureBoxTest, TheCornerTextSitsTopRightAboveThePicture) {
    pane.Assign(Picture(500, 400, clWhite));
    Settle();
    // The height without a corner text, to compare with once the text is taken away again.
    const int fullHeight = pane.viewport()->height();
    pane.SetCornerText(QStringLiteral("of 12"));
    Settle();
    const QLabel* corner = pane.CornerLabel();
    ASSERT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->text(), "of 12");
    const QRect viewport = pane.viewport()->geometry();
    EXPECT_TRUE(pane.rect().contains(corner->geometry()));
    // The label gets a row of its own above the viewport, which becomes lower by that much.
    EXPECT_LT(corner->geometry().bottom(), viewport.top()) << "no pixel of the picture under it";
    EXPECT_LE(viewport.right() - corner->geometry().right(), 4);
    EXPECT_LE(corner->geometry().top(), 4);
    // An empty text hides the label.
    pane.SetCornerText({});
    Settle();
    EXPECT_FALSE(corner->isVisible());
    EXPECT_EQ(pane.viewport()->height(), fullHeight) << "the row is given back";
}

} // namespace

// The window on screens of every size: never partly off the screen, its content scrolling
// where the screen is smaller than the layout, the preview keeping room beside the archive
// panel.

#include "ArchivePanelFixture.h"

#include "viewer/ScreenFit.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct PlaceCase {
    const char* what;
    QRect frame;
    QRect placed;
};

TEST(PlaceOnScreen, MovesAndShrinksAWindowIntoTheScreenOnlyWhereItWouldNotFit) {
    const QRect screen(0, 0, 1600, 900);
    const std::vector<PlaceCase> cases = {
        {"inside", {149, 154, 835, 457}, {149, 154, 835, 457}},
        {"past the right edge", {1000, 154, 835, 457}, {765, 154, 835, 457}},
        {"above and left of it", {-50, -20, 835, 457}, {0, 0, 835, 457}},
        {"wider than the screen", {149, 154, 1700, 457}, {0, 154, 1600, 457}},
        {"larger both ways", {10, 10, 2000, 1000}, {0, 0, 1600, 900}},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(PlaceOnScreen(c.frame, screen), c.placed) << c.what;
    }
    // A second screen to the right counts from its own corner.
    EXPECT_EQ(PlaceOnScreen({1500, 0, 835, 457}, {1600, 0, 1280, 1024}), QRect(1600, 0, 835, 457));
}

struct ScreenCase {
    const char* scale;
    // The screen's free area in the window's pixels: a 1920 x 1080 desktop at 1x, and a
    // 1600 x 900 screen at 200 %, 800 x 450 of them, each less a panel.
    QRect available;
    bool scrolls;
};

class ScreenFitTest : public ArchivePanelFixture {};

TEST_F(ScreenFitTest, TheWindowStaysOnTheScreenAtOneAndTwoTimesScale) {
    for (const ScreenCase& c :
         {ScreenCase{"1x", {0, 0, 1920, 1040}, false}, ScreenCase{"2x", {0, 0, 800, 420}, true}}) {
        SCOPED_TRACE(c.scale);
        form = std::make_unique<TIFFForm>(state);
        form->show();
        OpenArchive(testkit::FarWriter().Entry("a.iff", testkit::IffWriter().Build()));
        ASSERT_TRUE(PanelShown());
        form->FitToScreen(c.available);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.available.contains(form->frameGeometry()))
            << form->frameGeometry().width() << "x" << form->frameGeometry().height();
        EXPECT_GE(form->Panel4->width(), 240) << "the preview keeps room beside the panel";

        QScrollBar* across = form->Scroller->horizontalScrollBar();
        EXPECT_EQ(across->maximum() > 0, c.scrolls);
        // Whatever is cut off can be scrolled into view, Spr1No with the bar it stands on.
        across->setValue(across->maximum());
        QCoreApplication::processEvents();
        const QRect zBuffer(form->ZBuffer->mapTo(form.get(), QPoint(0, 0)), form->ZBuffer->size());
        EXPECT_TRUE(form->rect().contains(zBuffer));
        EXPECT_EQ(form->Spr1No->mapTo(form.get(), QPoint(0, 0)),
                  form->SprNo->mapTo(form.get(), QPoint(0, 0)));
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }
}

} // namespace

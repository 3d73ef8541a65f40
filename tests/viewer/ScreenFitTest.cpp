// The window on screens of every size: never partly off the screen, its content scrolling
// where the screen is smaller than the layout, the preview keeping room beside the archive
// panel.

#include "ArchivePanelFixture.h"

#include "platform/HexView.h"
#include "platform/StringGrid.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "viewer/ScreenFit.h"

#include <QHeaderView>
#include <QSplitter>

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

TEST_F(ScreenFitTest, AWideViewTakesRoomFromTheDetailsWhileItShows) {
    testkit::IffWriter file;
    file.Chunk("PALT", 1, "palette", testkit::PaltBody(std::vector<TColor>(256)));
    file.Chunk("XXXX", 2, "bytes", testkit::Bytes(64, 0x41));
    file.Chunk("OBJD", 3, "object", testkit::ObjdBody(20, {{testkit::ObjdField::BaseGraphic, 50}}));
    Open(file);
    form->show();
    QCoreApplication::processEvents();
    const QList<int> prescribed{249, 250, 328};
    ASSERT_EQ(form->Splitter->sizes(), prescribed);

    Select(2);
    QCoreApplication::processEvents();
    const THexView& hex = *form->HexPreview;
    ASSERT_TRUE(hex.isVisibleTo(form.get()));
    EXPECT_LE(hex.TextCellRect(HexDump::BytesPerRow - 1).right(), hex.viewport()->width())
        << "all 16 bytes and their text in view";
    EXPECT_GE(form->Splitter->sizes()[1], 120) << "the details keep their least width";

    Select(3);
    QCoreApplication::processEvents();
    const TStringGrid& grid = *form->FieldGrid;
    const int meaning = grid.verticalHeader()->width() + grid.ColWidth(1);
    EXPECT_GE(grid.width() - meaning, 160) << "the meanings start in view";

    Select(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Splitter->sizes(), prescribed) << "the details get their room back";
}

} // namespace

/*
 * Checks that the zoom bar and the picture pane follow each other both ways: a choice in the bar
 * changes the pane's view, and a change of the pane's view updates the bar's lists and grid box.
 * The fixture puts both in one window that is not shown, with a small picture in the pane.
 */
#include "platform/ZoomBar.h"
#include "platform/PictureBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

namespace {

class ZoomBarTest : public ::testing::Test {
protected:
    // The 10 by 10 picture fits 20 times across and 15 times down, so Fit gives the smaller
    // factor, 15.
    ZoomBarTest() {
        TBitmap picture;
        picture.SetSize(10, 10);
        pane.Assign(picture);
        pane.resize(200, 150);
    }
    // Picks item `index` of a list as the user would.
    static void Choose(QComboBox* list, int index) {
        // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the
        // next line emits it.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Declared first, so destroyed last: its children are gone by then and it does not delete
    // them.
    QWidget window;
    TImage pane{&window};
    TZoomBar bar{pane, &window};
};

TEST_F(ZoomBarTest, TheListsSetThePanesView) {
    EXPECT_EQ(bar.Zoom()->currentText(), QStringLiteral("1\u00d7"));
    EXPECT_EQ(bar.Behind()->currentText(), "Pane");
    Choose(bar.Zoom(), 5);
    EXPECT_EQ(pane.Factor(), 8);
    Choose(bar.Behind(), 1);
    EXPECT_EQ(pane.View().Behind, Backdrop::Checkerboard);
    Choose(bar.Behind(), 3);
    EXPECT_EQ(pane.View().Behind, Backdrop::White);
    bar.Grid()->setChecked(true);
    EXPECT_TRUE(pane.View().Grid);
    Choose(bar.Zoom(), bar.Zoom()->count() - 1);
    EXPECT_EQ(bar.Zoom()->currentText(), "Fit");
    EXPECT_TRUE(pane.View().Fit);
    EXPECT_EQ(pane.Factor(), 15);
    EXPECT_EQ(pane.View().Behind, Backdrop::White) << "the zoom leaves the backdrop alone";
}

TEST_F(ZoomBarTest, TheControlsFollowThePaneAndOfferTheGridFromEightTimesOn) {
    EXPECT_FALSE(bar.Grid()->isEnabled());
    pane.ZoomIn();
    EXPECT_EQ(bar.Zoom()->currentText(), QStringLiteral("2\u00d7"));
    for (int k = 0; k < 4; ++k) {
        pane.ZoomIn();
    }
    EXPECT_EQ(bar.Zoom()->currentText(), QStringLiteral("8\u00d7"));
    EXPECT_TRUE(bar.Grid()->isEnabled());
    pane.ZoomToActualSize();
    EXPECT_EQ(bar.Zoom()->currentText(), QStringLiteral("1\u00d7"));
    EXPECT_FALSE(bar.Grid()->isEnabled());
    PictureView view = pane.View();
    view.Behind = Backdrop::Black;
    view.Grid = true;
    pane.SetView(view);
    EXPECT_EQ(bar.Behind()->currentText(), "Black");
    EXPECT_TRUE(bar.Grid()->isChecked());
}

} // namespace

/*
 * Checks the form as it stands before any file is opened: what is visible, which texts and sizes
 * it starts with, what a cancelled Open dialog leaves behind and how small the window can get. The
 * tests use the common fixture unchanged and mostly read the form's controls directly. Only the
 * resizing test shows the window, because its layout has to be real there.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using StartupTest = FormFixture;

TEST_F(StartupTest, ShowsOnlyTheEmptyPictureAndDisablesSaving) {
    TIFFForm& f = *form;
    EXPECT_EQ(f.windowTitle(), "Chunkscope");
    EXPECT_EQ(f.TypeList->count(), 0);
    EXPECT_TRUE(f.TypeDetail->Lines().isEmpty());
    EXPECT_FALSE(f.Button2->isEnabled());
    EXPECT_EQ(f.Button2->text(), "Save Data to File");
    EXPECT_TRUE(f.PreviewImage->isVisibleTo(&f));
    EXPECT_TRUE(f.PreviewImage->Picture().Empty());
    // Visibility is asked relative to the form, which has not been shown; a plain isVisible would
    // be false for every control and prove nothing.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             f.PreviewText, f.SaveBmp, f.SprNo, f.SprLabel, f.Spr1No, f.Spr1Label, f.DGRPNo,
             f.DGRPLabel, f.Sprite, f.Alpha, f.ZBuffer}) {
        EXPECT_FALSE(hidden->isVisibleTo(&f)) << hidden->metaObject()->className();
    }
    EXPECT_TRUE(f.Sprite->isChecked());
    // Spr1No sits over the command bar at SprNo's place but belongs to the window.
    EXPECT_EQ(f.Spr1No->parentWidget(), &f);
    EXPECT_EQ(f.Spr1No->geometry(), f.SprNo->geometry());
    EXPECT_EQ(f.PreviewText->ColCount(), 3);
    EXPECT_EQ(f.PreviewText->ColWidth(0), 20);
    EXPECT_EQ(f.PreviewText->ColWidth(1), 150);
    EXPECT_EQ(f.PreviewText->ColWidth(2), 150);
    EXPECT_EQ(f.OpenDlg.Title, "Open IFF File");
    EXPECT_EQ(f.SaveDlg.Title, "Save Type to File");
    EXPECT_TRUE(state.ChunkTable.empty());
    EXPECT_EQ(state.PreviewKind, PreviewKind::None);
}

TEST_F(StartupTest, CancellingOpenChangesNothing) {
    form->Button1->click();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].Title, "Open IFF File");
    EXPECT_TRUE(requests[0].Filter.startsWith("IFF Files|*.*|")) << "the prescribed filter first";
    // The dialog request keeps label and pattern separated by bars, and QtFilter turns each pair
    // into Qt's notation: "IFF Files|*.*" becomes "IFF Files (*.*)".
    EXPECT_EQ(QtFilter(requests[0].Filter),
              "IFF Files (*.*);;FAR Archives (*.far *.FAR);;All Files (*.*)");
    EXPECT_EQ(form->TypeList->count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// However small the user drags it, the window keeps every control of the command bar and
// both buttons under the columns in view; it starts at the prescribed size.
TEST_F(StartupTest, TheWindowCannotShrinkOverItsControls) {
    TIFFForm& f = *form;
    f.show();
    EXPECT_EQ(f.size(), QSize(835, 457));
    // Asks for far less than the controls need. The window may stop at its minimum size, so its
    // actual rectangle is read afterwards instead of assuming 300 x 120.
    f.resize(300, 120);
    QCoreApplication::processEvents();
    const QRect window = f.rect();
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.Button1, f.DGRPLabel, f.SprLabel, f.Spr1Label, f.SprNo, f.DGRPNo, f.Sprite, f.Alpha,
             f.ZBuffer, f.Spr1No, f.Button2, f.TypeList, f.TypeDetail}) {
        // The controls have different parents, so each position is mapped to the window's
        // coordinates before it is compared with the window's rectangle.
        const QRect place(control->mapTo(&f, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.contains(place))
            << control->metaObject()->className() << " " << control->objectName().toStdString()
            << " at " << place.x() << "," << place.y() << " " << place.width() << "x"
            << place.height() << " in " << window.width() << "x" << window.height();
    }
}

} // namespace

// Getting about the open file by keyboard and mouse: paging sprites and groups, Back and
// Forward over the selections made, links into draw groups, F5 and the reload bar's words.

#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "viewer/ReloadBar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

namespace {

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::IffWriter;

// SPR2 1: three one-pixel sprites of widths 1, 2 and 3, so the picture tells them apart.
Bytes Sprites() {
    std::vector<testkit::Spr2Sprite> sprites;
    for (std::uint16_t width = 1; width <= 3; ++width) {
        testkit::Spr2Commands stream;
        stream.Row().ColourOnly(std::vector<std::uint8_t>(width, 1)).End();
        sprites.emplace_back(width, 1, 7, stream.Data());
    }
    return testkit::Spr2Body(sprites, 7);
}

// An object whose base graphic is DGRP 50, whose second group has no sprites.
IffWriter ObjectFile() {
    namespace Field = testkit::ObjdField;
    IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody(std::vector<TColor>(256, RGB(1, 2, 3))));
    file.Chunk("SPR2", 1, "sprites", Sprites());
    file.Chunk("DGRP", 50, "groups",
               testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(1, 0, 0, 1)}), DgrpGroup(0, {}),
                                  DgrpGroup(0, {DgrpEntry(1, 2, 0, 1)})}));
    file.Chunk("OBJD", 128, "object", testkit::ObjdBody(20, {{Field::BaseGraphic, 50}}));
    return file;
}

enum Row { FileEntry, Palette, Spr2, Groups, Object };

class NavigationTest : public FormFixture {
protected:
    NavigationTest() {
        Open(ObjectFile());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static void Press(QWidget* where, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        where->setFocus();
        QTest::keyClick(where, key, modifiers);
    }
    [[nodiscard]] int PictureWidth() const { return form->PreviewImage->Picture().Width(); }
    [[nodiscard]] QString Notice() const {
        const QLabel* notice = form->PreviewImage->NoticeLabel();
        return notice->isVisibleTo(form.get()) ? notice->text() : QString();
    }
    // Follows the object's link to its draw group, as a double-click on the row does.
    void FollowBaseGraphic() {
        Select(Object);
        for (int row = 1; row < form->FieldGrid->RowCount(); ++row) {
            if (form->FieldGrid->Cell(0, row) == "field 2: base graphic") {
                form->FieldGridDoubleClick(row);
                return;
            }
        }
        ADD_FAILURE() << "no base graphic row";
    }
};

TEST_F(NavigationTest, SpaceAndBackspacePageSpritesAndGroupsFromAnywhere) {
    Select(Spr2);
    ASSERT_EQ(PictureWidth(), 1);
    // From the list, from the picture, from the spin edit itself.
    Press(form->TypeList, Qt::Key_Space);
    EXPECT_EQ(form->SprNo->Text(), "2");
    EXPECT_EQ(PictureWidth(), 2);
    Press(form->PreviewImage, Qt::Key_Space);
    EXPECT_EQ(PictureWidth(), 3);
    Press(form->SprNo->Editor(), Qt::Key_Space);
    EXPECT_EQ(form->SprNo->Text(), "3") << "the last sprite is the last";
    Press(form->TypeList, Qt::Key_Backspace);
    EXPECT_EQ(PictureWidth(), 2);
    EXPECT_EQ(form->TypeList->currentRow(), Spr2) << "the list keeps its selection";

    Select(Groups);
    Press(form->TypeList, Qt::Key_Space);
    EXPECT_EQ(form->DGRPNo->Text(), "2");
    EXPECT_EQ(Notice(), "This group has no sprites");
    EXPECT_EQ(PictureWidth(), 0);
    Press(form->TypeList, Qt::Key_Space);
    EXPECT_EQ(Notice(), QString());
    EXPECT_EQ(PictureWidth(), 3);

    // A focused button keeps Space for itself: Open asks for a file (and is cancelled).
    requests.clear();
    Press(form->Button1, Qt::Key_Space);
    EXPECT_EQ(requests.size(), 1U);
    EXPECT_EQ(form->DGRPNo->Text(), "3");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(NavigationTest, ALinkToADrawGroupOpensItsFirstGroup) {
    Select(Groups);
    TypeInto(form->DGRPNo, QStringLiteral("3"));
    ASSERT_EQ(PictureWidth(), 3);
    FollowBaseGraphic();
    EXPECT_EQ(form->TypeList->currentRow(), Groups);
    EXPECT_EQ(form->DGRPNo->Text(), "1");
    EXPECT_EQ(PictureWidth(), 1);
}

TEST_F(NavigationTest, BackAndForwardRetraceTheSelectionsLinksAndFilesIncluded) {
    Select(Palette);
    Select(Spr2);
    FollowBaseGraphic(); // Object, then its draw group through the link
    const auto back = [this] { Press(form->TypeList, Qt::Key_Left, Qt::AltModifier); };
    const auto forward = [this] { Press(form->TypeList, Qt::Key_Right, Qt::AltModifier); };
    back();
    EXPECT_EQ(form->TypeList->currentRow(), Object);
    back();
    EXPECT_EQ(form->TypeList->currentRow(), Spr2);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Spr2) << "the preview runs again";
    forward();
    EXPECT_EQ(form->TypeList->currentRow(), Object);
    // The mouse's back button, over any control.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::BackButton,
                      Qt::BackButton, Qt::NoModifier);
    QApplication::sendEvent(form->PreviewImage->viewport(), &press);
    EXPECT_EQ(form->TypeList->currentRow(), Spr2);
    // A new selection drops the places ahead.
    Select(Palette);
    forward();
    EXPECT_EQ(form->TypeList->currentRow(), Palette);

    // Another file, then back into the first one at its place.
    const std::string first = temp.Path();
    testkit::TempFile other;
    IffWriter second;
    second.Chunk("PALT", 9, "other palette", testkit::PaltBody(std::vector<TColor>(256)));
    second.WriteTo(other.Path());
    OpenPath(other.Path());
    Select(1);
    back();
    EXPECT_EQ(state.CurrentFileName, first);
    EXPECT_EQ(form->TypeList->currentRow(), Palette);
    forward();
    EXPECT_EQ(state.CurrentFileName, other.Path());
    EXPECT_EQ(form->TypeList->currentRow(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(NavigationTest, F5ReadsTheFileAgainAndTheBarSaysWhenItIsGone) {
    Select(Spr2);
    IffWriter smaller;
    smaller.Chunk("PALT", 7, "palette", testkit::PaltBody(std::vector<TColor>(256)));
    smaller.Chunk("SPR2", 1, "sprites", Sprites());
    smaller.WriteTo(temp.Path());
    Press(form->TypeList, Qt::Key_F5);
    EXPECT_EQ(form->TypeList->count(), 3);
    EXPECT_EQ(form->TypeList->currentRow(), Spr2);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(temp.Path())));
    const QDeadlineTimer deadline(5000);
    while (!form->FileChangedBar->isVisible() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    ASSERT_TRUE(form->FileChangedBar->isVisible());
    EXPECT_TRUE(form->FileChangedBar->Message->text().endsWith("was deleted or renamed."))
        << form->FileChangedBar->Message->text().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace

/*
 * Feeds drops, clicks and key presses to the main window and checks that they lead to the same
 * state as its commands. Each test writes a small file, opens it, and reads the type list, the
 * memo and the collected errors. Row 0 of the list stands for the file itself, so chunks start at
 * row 1.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "testkit/SpriteWriter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

using InputTest = FormFixture;

TEST_F(InputTest, ADroppedFileOpensLikeTheOpenCommand) {
    IffWriter file;
    file.Chunk("STR#", 5, "dropped", Bytes{0, 0});
    file.WriteTo(temp.Path());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(temp.Path()))});
    // The event keeps only a pointer to the data, which therefore has to outlive the delivery
    // below.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: a test has no drag manager to route the drop.
    static_cast<QObject*>(form.get())->event(&drop);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(";").toStdString();
    EXPECT_EQ(state.CurrentFileName, temp.Path());
    // One row for the file and one for its only chunk.
    EXPECT_EQ(form->TypeList->count(), 2);
    EXPECT_EQ(Memo()[0], "--File--");
    EXPECT_TRUE(requests.empty()); // no dialog
}

TEST_F(InputTest, MouseAndKeyboardRunTheSelection) {
    IffWriter file;
    file.Chunk("AAAA", 1, "a", Bytes{});
    file.Chunk("BBBB", 2, "b", Bytes{});
    Open(file);
    form->show();
    TListBox* list = form->TypeList;
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // list.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Memo().value(1), "Type: AAAA");
    // A click on the entry already selected shows it again.
    form->TypeDetail->Clear();
    // The current row does not change here, so a handler for row changes alone would leave the
    // memo empty.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Memo().value(1), "Type: AAAA");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Memo().value(1), "Type: BBBB");
}

TEST_F(InputTest, ASpriteTooLargeToAllocateIsReportedNotAttempted) {
    testkit::Spr2Commands stream;
    // The stream ends without a single row, so the file stays tiny while its sprite claims 65535 x
    // 65535, or 4,294,836,225 pixels.
    stream.End();
    IffWriter file;
    file.Chunk("PALT", 1, "p", testkit::PaltBody({}));
    file.Chunk("SPR2", 1, "huge",
               testkit::Spr2Body({testkit::Spr2Sprite(65535, 65535, 1, stream.Data())}, 1));
    Open(file);
    Select(2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("65535 x 65535")) << errors[0].toStdString();
    // The preview kind is set even though drawing failed.
    EXPECT_EQ(state.PreviewKind, PreviewKind::Spr2);
    EXPECT_EQ(Memo().size(), 9); // the preview ended at the error
}

} // namespace

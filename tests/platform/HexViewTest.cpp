/*
 * Drives a hex view as a user would, with mouse, keys, context menu and find bar, and compares the
 * selection, cursor, readout lines, clipboard and painted pixels with worked-out values. Each test
 * gives the view a dump made of bytes and, where it matters, the file offset they start at, then
 * lets pending events run before it asks for cell positions. Tests aim the mouse through the
 * view's own cell rectangles, so they do not depend on font sizes. Much of the checking is
 * sequential: a step starts from the selection or cursor the one before left.
 */
#include "platform/HexView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>

#include <memory>
#include <numeric>
#include <vector>

namespace {

// Moves the bytes into a shared, constant vector, so a dump can refer to them without anyone
// changing them.
ChunkBody Body(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Bytes 0, 1, 2, ... 255, 0, 1, ...
ChunkBody Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps the low eight bits, so byte 256 is 0 again. Below 256 a byte's value
        // equals its index, which lets a readout be checked by eye.
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return Body(std::move(bytes));
}

ChunkBody TextBody(std::string_view text) {
    return Body(std::vector<std::uint8_t>(text.begin(), text.end()));
}

class HexViewTest : public ::testing::Test {
protected:
    HexViewTest() {
        // Wide enough for rows of 16 bytes, which the row arithmetic of the tests counts on.
        view.resize(640, 400);
        view.show();
        // Painting, focus and cell positions need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    static void Settle() { QApplication::processEvents(); }
    QWidget* Rows() { return view.viewport(); }
    QPoint HexCell(std::size_t index) { return view.HexCellRect(index).center(); }
    QPoint TextCell(std::size_t index) { return view.TextCellRect(index).center(); }

    THexView view;
};

TEST_F(HexViewTest, SelectionByPressDragAndShiftPressReadsItsValues) {
    // 0x3F800000 big-endian is 1.0; read little-endian, the same bytes are 0x0000803F.
    view.SetDump(HexDump(Body({0x11, 0x3F, 0x80, 0x00, 0x00, 0xFF, 0x7F}), 1000));
    Settle();
    // The drag begins in the hex column and ends in the text column: both stand for the same
    // bytes, so the selection runs from 1 to 4.
    QTest::mousePress(Rows(), Qt::LeftButton, {}, HexCell(1));
    QTest::mouseMove(Rows(), TextCell(4));
    QTest::mouseRelease(Rows(), Qt::LeftButton, {}, TextCell(4));
    EXPECT_EQ(view.SelectionStart(), 1U);
    EXPECT_EQ(view.SelectionLength(), 4U);
    const QStringList readout = view.ReadoutLines();
    // The body starts at file offset 1000, which is 0x3E8, so byte 4 lies at 0x3EC and byte 1 at
    // 0x3E9. The offset line follows the byte under the mouse, the selected line the start of the
    // selection. Little-endian 0x803F is 32768 + 63 = 32831.
    const QStringList expected = {"Offset 00000004 (file 000003EC): 00",
                                  "Selected 00000001-00000004 (file 000003E9): 4 bytes",
                                  "32-bit little-endian unsigned: 32831",
                                  "32-bit little-endian signed: 32831",
                                  "32-bit big-endian unsigned: 1065353216",
                                  "32-bit big-endian signed: 1065353216",
                                  "32-bit float little-endian: 4.6006e-41",
                                  "32-bit float big-endian: 1"};
    EXPECT_EQ(readout, expected);
    // The selected bytes are drawn highlighted in both columns, the others are not.
    const QImage painted = Rows()->grab().toImage();
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    for (const std::size_t index : {1, 4}) {
        // The pixel is taken by the corner of the cell to read its background and not the
        // character drawn in the middle.
        EXPECT_EQ(painted.pixel(view.HexCellRect(index).topLeft() + QPoint(1, 1)), highlight);
        EXPECT_EQ(painted.pixel(view.TextCellRect(index).topLeft() + QPoint(0, 1)), highlight);
    }
    for (const std::size_t index : {0, 5}) {
        EXPECT_NE(painted.pixel(view.HexCellRect(index).topLeft() + QPoint(1, 1)), highlight);
        EXPECT_NE(painted.pixel(view.TextCellRect(index).topLeft() + QPoint(0, 1)), highlight);
    }

    // A shift-press extends from where the selection was started, backwards too.
    QTest::mouseClick(Rows(), Qt::LeftButton, Qt::ShiftModifier, HexCell(0));
    EXPECT_EQ(view.SelectionStart(), 0U);
    EXPECT_EQ(view.SelectionLength(), 2U);
    // The anchor is still byte 1, so the selection is bytes 0 and 1, 11 3F. Little-endian that is
    // 0x3F11 = 16145, big-endian 0x113F = 4415. The offset line is left out by mid(1).
    EXPECT_EQ(
        view.ReadoutLines().mid(1),
        QStringList({"Selected 00000000-00000001 (file 000003E8): 2 bytes",
                     "16-bit little-endian unsigned: 16145", "16-bit little-endian signed: 16145",
                     "16-bit big-endian unsigned: 4415", "16-bit big-endian signed: 4415"}));

    // A plain press starts again: one byte reads as an 8-bit number.
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, TextCell(5));
    // Byte 5 is 0xFF: 255 unsigned and -1 signed.
    EXPECT_EQ(view.ReadoutLines().mid(1),
              QStringList({"Selected 00000005-00000005 (file 000003ED): 1 byte",
                           "8-bit unsigned: 255", "8-bit signed: -1"}));

    // Three bytes have no reading; a drag past the last byte stops at it.
    QTest::mousePress(Rows(), Qt::LeftButton, {}, HexCell(4));
    // The body has seven bytes, so cell 40 lies below the last row and the selection ends at byte
    // 6.
    QTest::mouseMove(Rows(), HexCell(40));
    QTest::mouseRelease(Rows(), Qt::LeftButton, {}, HexCell(40));
    EXPECT_EQ(view.ReadoutLines().mid(1),
              QStringList({"Selected 00000004-00000006 (file 000003EC): 3 bytes"}));
}

TEST_F(HexViewTest, HoverShowsTheFileOffsetAndLeavingClearsIt) {
    // The file offset 140 is 0x8C: byte 17 (0x11) is at 0x9D and byte 39 (0x27) at 0xB3. With
    // nothing selected the readout is the offset line alone.
    view.SetDump(HexDump(Counting(40), 140));
    Settle();
    QTest::mouseMove(Rows(), HexCell(17));
    EXPECT_EQ(view.ReadoutLines(), QStringList({"Offset 00000011 (file 0000009D): 11"}));
    QTest::mouseMove(Rows(), TextCell(39));
    EXPECT_EQ(view.ReadoutLines(), QStringList({"Offset 00000027 (file 000000B3): 27"}));
    // Past the last byte, in the offset column, and outside: nothing under the mouse.
    for (const QPoint point : {HexCell(45), QPoint(2, 2)}) {
        // With rows of 16, cell 45 is in the third row, which ends at byte 39 here. The point (2,
        // 2) lies in the offset column.
        QTest::mouseMove(Rows(), point);
        EXPECT_EQ(view.ReadoutLines(), QStringList({""}));
    }
    // Puts a byte under the mouse first, so that there is a readout for the leave event to clear.
    QTest::mouseMove(Rows(), HexCell(0));
    ASSERT_NE(view.ReadoutLines(), QStringList({""}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Rows(), &leave);
    EXPECT_EQ(view.ReadoutLines(), QStringList({""}));
}

TEST_F(HexViewTest, ByteAtFindsTheByteInBothColumnsWhenScrolled) {
    // A thousand rows of 16. Row 500 starts at byte 8000, 8015 ends that row, and 8033 is the
    // second byte two rows further down.
    view.SetDump(HexDump(Counting(16 * 1000)));
    Settle();
    view.ScrollToRow(500);
    Settle();
    EXPECT_EQ(view.FirstVisibleRow(), 500U);
    for (const std::size_t index : {std::size_t{8000}, std::size_t{8015}, std::size_t{8033}}) {
        EXPECT_EQ(view.ByteAt(view.HexCellRect(index).center()), index);
        EXPECT_EQ(view.ByteAt(view.TextCellRect(index).center()), index);
    }
    // Byte 10 is in row 0, whose rectangle now lies above the viewport, so its centre finds no
    // byte.
    EXPECT_EQ(view.ByteAt(view.HexCellRect(10).center()), std::nullopt) << "scrolled out";
    // A new body starts at the top with nothing selected.
    view.Select(3, 9);
    view.SetDump(HexDump(Counting(64)));
    EXPECT_EQ(view.FirstVisibleRow(), 0U);
    EXPECT_EQ(view.SelectionLength(), 0U);
    EXPECT_EQ(view.ReadoutLines(), QStringList({""}));
}

// A 16 MB body is a million rows: a paint makes the rows in view and no more, wherever the
// view is scrolled to.
TEST_F(HexViewTest, PaintsOnlyTheRowsInView) {
    // At 16 bytes a row this is 1,048,576 rows.
    constexpr std::size_t Size = 16 * 1024 * 1024;
    view.SetDump(HexDump(Counting(Size)));
    Settle();
    const std::size_t rows = view.VisibleRowCount();
    ASSERT_GT(rows, 5U);
    // The top, the middle row (Size / 32 is half of Size / 16) and the last row that can be at the
    // top with the view still full.
    for (const std::size_t top : {std::size_t{0}, Size / 32, Size / 16 - rows}) {
        view.ScrollToRow(top);
        // repaint() paints at once, so the row count read below belongs to this scroll position.
        view.viewport()->repaint();
        EXPECT_EQ(view.FirstVisibleRow(), top);
        EXPECT_GE(view.RowsPainted(), rows);
        // One row more is allowed for the row cut off by the lower edge.
        EXPECT_LE(view.RowsPainted(), rows + 1);
    }
    // The scroll bar counts rows, not pixels or bytes, and stops where the last row is the lowest
    // full one.
    EXPECT_EQ(static_cast<std::size_t>(view.verticalScrollBar()->maximum()), Size / 16 - rows);
    // The last row is reachable and reads its own bytes.
    const std::size_t last = Size - 1;
    EXPECT_EQ(view.ByteAt(view.HexCellRect(last).center()), last);
    // Both ends given to Select belong to the selection, and an end beyond the body is brought
    // back to the last byte, which leaves one.
    view.Select(last, last + 10);
    EXPECT_EQ(view.SelectionLength(), 1U);
}

TEST_F(HexViewTest, AnEmptyBodyShowsNoRowsAndSelectsNothing) {
    // With no bytes there is no valid index at all, so Select, a click and ByteAt each have to end
    // without a selection or a byte, even though index 0 is asked for.
    view.SetDump(HexDump(Body({})));
    view.viewport()->repaint();
    EXPECT_EQ(view.RowsPainted(), 0U);
    view.Select(0, 4);
    EXPECT_EQ(view.SelectionLength(), 0U);
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, HexCell(0));
    EXPECT_EQ(view.SelectionLength(), 0U);
    EXPECT_EQ(view.ByteAt(HexCell(0)), std::nullopt);
}

// The keys move the cursor and with Shift extend the selection from where it was.
TEST_F(HexViewTest, KeysMoveTheCursorAndShiftExtendsTheSelection) {
    view.SetDump(HexDump(Counting(16 * 100)));
    view.setFocus();
    Settle();
    // A page is as many bytes as the full rows in view hold, so Page Down keeps the column.
    const std::size_t page = 16 * view.VisibleRowCount();
    // The steps build on each other, from a cursor at byte 0. A plain key moves the cursor and
    // selects that one byte; with Shift the anchor stays. From 15, Shift+Right reaches 16 and
    // selects 15 to 16, two bytes, and Shift+Down then reaches 32 and selects 18. Going up twice
    // puts the cursor at 0, before the anchor, so the selection is 0 to 15, 16 bytes. The last
    // byte is 16 * 100 - 1 = 1599.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::size_t Cursor;
        std::size_t SelectionStart;
        std::size_t SelectionLength;
    } steps[] = {
        {Qt::Key_Right, {}, 1, 1, 1},
        {Qt::Key_Down, {}, 17, 17, 1},
        {Qt::Key_End, {}, 31, 31, 1},
        {Qt::Key_Home, {}, 16, 16, 1},
        {Qt::Key_Left, {}, 15, 15, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 16, 15, 2},
        {Qt::Key_Down, Qt::ShiftModifier, 32, 15, 18},
        {Qt::Key_Up, Qt::ShiftModifier, 16, 15, 2},
        {Qt::Key_Up, Qt::ShiftModifier, 0, 0, 16}, // back past where it started
        {Qt::Key_Up, {}, 0, 0, 1},                 // the first row stops it
        {Qt::Key_Left, {}, 0, 0, 1},
        {Qt::Key_PageDown, {}, page, page, 1},
        {Qt::Key_PageUp, Qt::ShiftModifier, 0, 0, page + 1},
        {Qt::Key_End, Qt::ControlModifier, 1599, 1599, 1},
        {Qt::Key_Down, {}, 1599, 1599, 1}, // the last byte stops it
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, 1600},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&view, step.Key, step.Modifiers);
        EXPECT_EQ(view.Cursor(), step.Cursor) << "key " << step.Key;
        EXPECT_EQ(view.SelectionStart(), step.SelectionStart) << "key " << step.Key;
        EXPECT_EQ(view.SelectionLength(), step.SelectionLength) << "key " << step.Key;
    }
    // The cursor is kept in view.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // The body has 100 rows, so this sum says that the last row is the lowest one fully in view.
    EXPECT_EQ(view.FirstVisibleRow() + view.VisibleRowCount(), 100U);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.FirstVisibleRow(), 0U);
}

TEST_F(HexViewTest, CopiesTheSelectionAsHexTextOrACArray) {
    view.SetDump(HexDump(Body({'O', 'B', 'J', 0x00, 0xE9, 0x0A})));
    view.setFocus();
    Settle();
    // Builds a new menu at each call, so the enabled state belongs to the selection of that
    // moment. The action is triggered even when disabled, and the result tells which it was; a
    // caption that is not found fails the test.
    const auto menuAction = [this](const QString& caption) {
        const auto menu = view.CreateContextMenu();
        for (QAction* action : menu->actions()) {
            if (action->text() == caption) {
                const bool enabled = action->isEnabled();
                action->trigger();
                return enabled;
            }
        }
        ADD_FAILURE() << caption.toStdString() << " is not in the menu";
        return false;
    };
    // A known text on the clipboard shows below that copying without a selection leaves it alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(menuAction(QStringLiteral("Copy as Hex"))) << "nothing is selected";
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    // Bytes 1 to 5, both included: B, J, 0x00, 0xE9 and 0x0A.
    view.Select(1, 5);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("42 4A 00 E9 0A"));
    EXPECT_TRUE(menuAction(QStringLiteral("Copy as Text")));
    // The bytes 0x00 and 0x0A have no printable character and are copied as dots, while 0xE9
    // becomes its letter, so the text has one character for each byte.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("BJ.\u00E9."));
    EXPECT_TRUE(menuAction(QStringLiteral("Copy as C Array")));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("const unsigned char bytes[5] = {\n    0x42, 0x4A, 0x00, 0xE9, "
                             "0x0A\n};\n"));
    EXPECT_TRUE(menuAction(QStringLiteral("Select All")));
    EXPECT_EQ(view.SelectionLength(), 6U);
}

TEST_F(HexViewTest, FindsHexBytesAndTextForwardAndBackward) {
    // "XY" at 3, 8 and (in other letters' case) 13.
    view.SetDump(HexDump(TextBody("abcXYabcXYabcxy")));
    view.setFocus();
    Settle();
    THexFindBar& bar = *view.FindBar();
    QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.Edit->hasFocus());
    // 58 59 are the codes of X and Y. Hex bytes match exactly, so the lower-case pair at 13 is not
    // found by this search.
    QTest::keyClicks(bar.Edit, QStringLiteral("58 59"));
    // Return searches onward from the match before, Shift+Return backward. After 8 there is no
    // further match, so the search wraps to 3 and says so; backward from 3 it wraps to 8, and the
    // next step to 3 needs no wrap and clears the message.
    const struct {
        Qt::KeyboardModifiers Modifiers;
        std::size_t Found;
        QString Message;
    } steps[] = {
        {{}, 3, {}},
        {{}, 8, {}},
        {{}, 3, QStringLiteral("From the start")},
        {Qt::ShiftModifier, 8, QStringLiteral("From the end")},
        {Qt::ShiftModifier, 3, {}},
    };
    for (const auto& step : steps) {
        QTest::keyClick(bar.Edit, Qt::Key_Return, step.Modifiers);
        EXPECT_EQ(view.SelectionStart(), step.Found);
        EXPECT_EQ(view.SelectionLength(), 2U);
        EXPECT_EQ(bar.Message(), step.Message);
    }
    // Text matches letters in either case; F3 goes on from the view.
    bar.SetKind(THexFindBar::Kind::Text);
    // The selection still stands at 3, so the next match is 8. Only the match in either case lets
    // F3 go on to 13.
    bar.Edit->setText(QStringLiteral("Xy"));
    QTest::keyClick(bar.Edit, Qt::Key_Return);
    EXPECT_EQ(view.SelectionStart(), 8U);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F3);
    EXPECT_EQ(view.SelectionStart(), 13U);
    QTest::keyClick(&view, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectionStart(), 8U);

    // What is not there, and what is no hex, leave the selection as it was.
    const struct {
        THexFindBar::Kind Kind;
        QString Typed;
        QString Message;
    } misses[] = {
        {THexFindBar::Kind::Text, QStringLiteral("xyz"), QStringLiteral("Not found")},
        {THexFindBar::Kind::HexBytes, QStringLiteral("5"),
         QStringLiteral("Type bytes in hex, such as 4A 00 FF")},
        {THexFindBar::Kind::Text, QStringLiteral("\u4E00"),
         QStringLiteral("Type text of the file's code page")},
    };
    // Three ways to fail: text that does not occur, half a byte of hex, and a character the code
    // page cannot hold. Each has its own message, and the selection stays at 8 from the search
    // before.
    for (const auto& miss : misses) {
        bar.SetKind(miss.Kind);
        bar.Edit->setText(miss.Typed);
        QTest::keyClick(bar.Edit, Qt::Key_Return);
        EXPECT_EQ(bar.Message(), miss.Message) << miss.Typed.toStdString();
        EXPECT_EQ(view.SelectionStart(), 8U);
    }
    // Escape closes the bar and hands the focus back, so the view's keys work again at once.
    QTest::keyClick(bar.Edit, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(view.hasFocus());
}

TEST_F(HexViewTest, GoesToAnOffsetAndScrollsItIntoView) {
    view.SetDump(HexDump(Counting(16 * 1000)));
    view.setFocus();
    Settle();
    // The find bar serves for going to an offset as well; Ctrl+G opens it for that.
    QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
    THexFindBar& bar = *view.FindBar();
    ASSERT_TRUE(bar.isVisible());
    // The 0x in front is accepted, though the number is read as hex without it too, as 3E80 below
    // shows. 0x1F03 is byte 7939, in row 496, well outside the first page.
    QTest::keyClicks(bar.Edit, QStringLiteral("0x1F03"));
    QTest::keyClick(bar.Edit, Qt::Key_Return);
    EXPECT_EQ(view.Cursor(), 0x1F03U);
    EXPECT_EQ(view.SelectionLength(), 1U);
    EXPECT_EQ(view.ByteAt(view.HexCellRect(0x1F03).center()), 0x1F03U) << "in view";
    // An offset that is reached closes the bar; one that is refused leaves it with a message and
    // the cursor unmoved.
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(view.hasFocus());

    QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
    // The body has 16000 bytes, which is 0x3E80, so that offset is the first one too far and
    // 0x3E7F the last valid one. A space inside the number makes it no offset.
    for (const auto& [typed, message] :
         {std::pair{QStringLiteral("3E80"), QStringLiteral("Past the end, at 3E7F")},
          std::pair{QStringLiteral("12 34"), QStringLiteral("Type an offset in hex")}}) {
        bar.Edit->setText(typed);
        QTest::keyClick(bar.Edit, Qt::Key_Return);
        EXPECT_EQ(bar.Message(), message);
        EXPECT_EQ(view.Cursor(), 0x1F03U);
    }
}

// The view's keys are its own while it has the focus, though the window binds them too.
TEST_F(HexViewTest, ItsKeysComeBeforeTheWindowsShortcuts) {
    QWidget window;
    // The window is the parent of the view, the line edit and the shortcut, and deletes them when
    // it goes.
    auto* hex = new THexView(&window);
    auto* other = new QLineEdit(&window);
    hex->setGeometry(0, 0, 600, 300);
    other->setGeometry(0, 310, 100, 20);
    int windowFinds = 0;
    // The same key as the view's own. The counter tells whether the window's shortcut or the view
    // got it.
    auto* find = new QShortcut(QKeySequence::Find, &window);
    QObject::connect(find, &QShortcut::activated, [&windowFinds] { ++windowFinds; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    hex->SetDump(HexDump(Counting(64)));
    hex->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(hex->FindBar()->isVisible());
    // Ctrl+F again, now in the find box, stays there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), hex->FindBar()->Edit);
    EXPECT_EQ(windowFinds, 0);
    // From another field the window's shortcut does fire, which shows that the zero above came
    // from the view taking the key and not from a dead shortcut.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(windowFinds, 1);
}

// Rows of 16 where they fit beside the scroll bar, else 8, so the text column stays in view;
// the byte at the top stays there when the width changes.
TEST_F(HexViewTest, RowsHoldAsManyBytesAsTheWidthFits) {
    view.SetDump(HexDump(Counting(16 * 100)));
    Settle();
    ASSERT_EQ(view.BytesPerRow(), 16U);
    // Row 20 of 16 bytes puts byte 320 at the top, the byte followed through both widths.
    view.ScrollToRow(20);
    for (const auto& [width, bytesPerRow] : {std::pair{330, 8U}, std::pair{640, 16U}}) {
        view.resize(width, 400);
        Settle();
        EXPECT_EQ(view.BytesPerRow(), bytesPerRow) << width;
        // The last byte of the top row, whose text cell is the one furthest to the right.
        const std::size_t last = view.FirstVisibleRow() * bytesPerRow + bytesPerRow - 1;
        EXPECT_LE(view.TextCellRect(last).right(), view.viewport()->width()) << width;
        EXPECT_EQ(view.ByteAt(view.TextCellRect(last).center()), last);
        // Together these two say that byte 320 is in the top row. With 8 bytes a row that is row
        // 40, which holds 320 to 327; back at 16 it is row 20 again.
        EXPECT_LE(view.FirstVisibleRow() * bytesPerRow, 320U);
        EXPECT_GT((view.FirstVisibleRow() + 1) * bytesPerRow, 320U);
    }
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

} // namespace

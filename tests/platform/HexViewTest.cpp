#include "platform/HexView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <numeric>
#include <vector>

namespace {

ChunkBody Body(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Bytes 0, 1, 2, ... 255, 0, 1, ...
ChunkBody Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return Body(std::move(bytes));
}

class HexViewTest : public ::testing::Test {
protected:
    HexViewTest() {
        view.resize(640, 400);
        view.show();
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
    QTest::mousePress(Rows(), Qt::LeftButton, {}, HexCell(1));
    QTest::mouseMove(Rows(), TextCell(4));
    QTest::mouseRelease(Rows(), Qt::LeftButton, {}, TextCell(4));
    EXPECT_EQ(view.SelectionStart(), 1U);
    EXPECT_EQ(view.SelectionLength(), 4U);
    const QStringList readout = view.ReadoutLines();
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
    EXPECT_EQ(
        view.ReadoutLines().mid(1),
        QStringList({"Selected 00000000-00000001 (file 000003E8): 2 bytes",
                     "16-bit little-endian unsigned: 16145", "16-bit little-endian signed: 16145",
                     "16-bit big-endian unsigned: 4415", "16-bit big-endian signed: 4415"}));

    // A plain press starts again: one byte reads as an 8-bit number.
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, TextCell(5));
    EXPECT_EQ(view.ReadoutLines().mid(1),
              QStringList({"Selected 00000005-00000005 (file 000003ED): 1 byte",
                           "8-bit unsigned: 255", "8-bit signed: -1"}));

    // Three bytes have no reading; a drag past the last byte stops at it.
    QTest::mousePress(Rows(), Qt::LeftButton, {}, HexCell(4));
    QTest::mouseMove(Rows(), HexCell(40));
    QTest::mouseRelease(Rows(), Qt::LeftButton, {}, HexCell(40));
    EXPECT_EQ(view.ReadoutLines().mid(1),
              QStringList({"Selected 00000004-00000006 (file 000003EC): 3 bytes"}));
}

TEST_F(HexViewTest, HoverShowsTheFileOffsetAndLeavingClearsIt) {
    view.SetDump(HexDump(Counting(40), 140));
    Settle();
    QTest::mouseMove(Rows(), HexCell(17));
    EXPECT_EQ(view.ReadoutLines(), QStringList({"Offset 00000011 (file 0000009D): 11"}));
    QTest::mouseMove(Rows(), TextCell(39));
    EXPECT_EQ(view.ReadoutLines(), QStringList({"Offset 00000027 (file 000000B3): 27"}));
    // Past the last byte, in the offset column, and outside: nothing under the mouse.
    for (const QPoint point : {HexCell(45), QPoint(2, 2)}) {
        QTest::mouseMove(Rows(), point);
        EXPECT_EQ(view.ReadoutLines(), QStringList({""}));
    }
    QTest::mouseMove(Rows(), HexCell(0));
    ASSERT_NE(view.ReadoutLines(), QStringList({""}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Rows(), &leave);
    EXPECT_EQ(view.ReadoutLines(), QStringList({""}));
}

TEST_F(HexViewTest, ByteAtFindsTheByteInBothColumnsWhenScrolled) {
    view.SetDump(HexDump(Counting(16 * 1000)));
    Settle();
    view.ScrollToRow(500);
    Settle();
    EXPECT_EQ(view.FirstVisibleRow(), 500U);
    for (const std::size_t index : {std::size_t{8000}, std::size_t{8015}, std::size_t{8033}}) {
        EXPECT_EQ(view.ByteAt(view.HexCellRect(index).center()), index);
        EXPECT_EQ(view.ByteAt(view.TextCellRect(index).center()), index);
    }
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
    constexpr std::size_t Size = 16 * 1024 * 1024;
    view.SetDump(HexDump(Counting(Size)));
    Settle();
    const std::size_t rows = view.VisibleRowCount();
    ASSERT_GT(rows, 5U);
    for (const std::size_t top : {std::size_t{0}, Size / 32, Size / 16 - rows}) {
        view.ScrollToRow(top);
        view.viewport()->repaint();
        EXPECT_EQ(view.FirstVisibleRow(), top);
        EXPECT_GE(view.RowsPainted(), rows);
        EXPECT_LE(view.RowsPainted(), rows + 1);
    }
    EXPECT_EQ(static_cast<std::size_t>(view.verticalScrollBar()->maximum()), Size / 16 - rows);
    // The last row is reachable and reads its own bytes.
    const std::size_t last = Size - 1;
    EXPECT_EQ(view.ByteAt(view.HexCellRect(last).center()), last);
    view.Select(last, last + 10);
    EXPECT_EQ(view.SelectionLength(), 1U);
}

TEST_F(HexViewTest, AnEmptyBodyShowsNoRowsAndSelectsNothing) {
    view.SetDump(HexDump(Body({})));
    view.viewport()->repaint();
    EXPECT_EQ(view.RowsPainted(), 0U);
    view.Select(0, 4);
    EXPECT_EQ(view.SelectionLength(), 0U);
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, HexCell(0));
    EXPECT_EQ(view.SelectionLength(), 0U);
    EXPECT_EQ(view.ByteAt(HexCell(0)), std::nullopt);
}

} // namespace

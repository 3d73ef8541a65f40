#pragma once

#include "objects/HexDump.h"

#include "objects/HexSearch.h"
#include "platform/HexFindBar.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QMenu;

// The bytes of a body, 16 to a row (8 where 16 would not fit the width): the offset from the
// body's start, the bytes in hex and the same bytes as Windows-1252 text. Only the rows in view
// are made and painted, so a body of any size scrolls alike. Pressing on a byte selects it,
// dragging or a shift-press extends the selection; the keys move a cursor (arrows, Page Up and
// Down, Home and End, with Ctrl to the ends of the body) and with Shift extend the selection.
// Ctrl+C copies the selection in hex, the context menu also as text or as a C array; Ctrl+F
// finds bytes or text (F3 and Shift+F3 the next and the previous), Ctrl+G goes to an offset.
// These keys are the view's while it has the focus, ahead of the window's shortcuts. Under the
// rows a readout shows the byte under the mouse with its file offset and what the selected
// bytes read as.
class THexView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class CopyFormat { Hex, Text, CArray };

    explicit THexView(QWidget* parent = nullptr);

    // Shows the rows of `dump` from the top, with nothing selected.
    void SetDump(HexDump dump);
    [[nodiscard]] const HexDump& Dump() const { return dump_; }

    // Selects the bytes from `anchor` to `cursor`, both included, in either order; indices
    // past the last byte are taken as the last one. Nothing to select in an empty body.
    void Select(std::size_t anchor, std::size_t cursor);
    [[nodiscard]] std::size_t SelectionStart() const;
    // 0 when nothing is selected.
    [[nodiscard]] std::size_t SelectionLength() const;
    // The byte the keys move from: the end of the selection the user moved last.
    [[nodiscard]] std::size_t Cursor() const { return cursor_; }
    // How many bytes a row shows: 16, or 8 in a view too narrow for 16.
    [[nodiscard]] std::size_t BytesPerRow() const { return bytesPerRow_; }

    // Puts the selected bytes on the clipboard in a format; nothing without a selection.
    void CopySelection(CopyFormat format) const;
    // The selected bytes in a format, as a copy puts them on the clipboard.
    [[nodiscard]] QString SelectionText(CopyFormat format) const;
    // The context menu's commands, for the selection as it is now.
    [[nodiscard]] std::unique_ptr<QMenu> CreateContextMenu();
    // The box for finding bytes or text and for going to an offset; hidden until asked for.
    [[nodiscard]] THexFindBar* FindBar() const { return findBar_; }
    // Finds the bytes after the selection (or before it), selects them and scrolls them into
    // view; the find box says when the search went on from the other end or found nothing.
    void FindNext(const std::vector<std::uint8_t>& needle, bool ignoreCase,
                  SearchDirection direction);

    // The readout's lines: the byte under the mouse, then the selection and its readings.
    [[nodiscard]] QStringList ReadoutLines() const;

    // The row at the top of the view, and how many rows fit in it.
    [[nodiscard]] std::size_t FirstVisibleRow() const;
    [[nodiscard]] std::size_t VisibleRowCount() const;
    void ScrollToRow(std::size_t row);
    // How many rows the last paint made; never more than fit in the view.
    [[nodiscard]] std::size_t RowsPainted() const { return rowsPainted_; }

    // Where byte `index` is drawn in the hex columns and in the text column, in the
    // viewport's coordinates (also when scrolled out of view).
    [[nodiscard]] QRect HexCellRect(std::size_t index) const;
    [[nodiscard]] QRect TextCellRect(std::size_t index) const;
    // The byte drawn at a point of the viewport, in the hex or the text columns.
    [[nodiscard]] std::optional<std::size_t> ByteAt(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Where the columns start, in character cells, for the body and the row width shown.
    [[nodiscard]] int OffsetCells() const;
    [[nodiscard]] int HexCell() const;
    [[nodiscard]] int HexCells() const;
    [[nodiscard]] int TextCell() const;
    [[nodiscard]] int ContentCells(std::size_t bytesPerRow) const;
    // 16 bytes a row where they fit the width beside a scroll bar, else 8.
    void FitRowWidth();
    // Positions in character cells of the fixed font, which may be a fraction of a pixel wide.
    [[nodiscard]] qreal CharWidth() const;
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] qreal XOfCell(int cell) const;
    [[nodiscard]] int CellAt(int x) const;
    // The byte column a cell shows, in the hex columns or the text column.
    [[nodiscard]] std::optional<int> ColumnAt(int cell) const;
    [[nodiscard]] int ReadoutHeight() const;
    [[nodiscard]] QRect CellRect(std::size_t index, int firstCell, int cells) const;
    // The byte nearest to a point, for a drag that leaves the columns.
    [[nodiscard]] std::optional<std::size_t> NearestByte(QPoint point) const;
    [[nodiscard]] bool Selected(std::size_t index) const;
    void PaintRow(QPainter& painter, std::size_t row, int top) const;
    // Bytes [first, end) of a row, selected or not.
    void PaintRun(QPainter& painter, const HexRow& cells, std::pair<std::size_t, std::size_t> run,
                  bool selected, int baseline) const;
    void UpdateScrollBars();
    void UpdateReadout();
    // The keys the view takes from the window's shortcuts while it has the focus.
    [[nodiscard]] static bool IsViewKey(const QKeyEvent& key);
    // The cursor moved by a key to `index` (clamped to the body), the selection with it.
    void MoveCursor(std::int64_t index, bool extend);
    void ScrollToByte(std::size_t index);
    void OpenFindBar(THexFindBar::Mode mode);
    void PlaceFindBar();
    void GoToOffset(std::uint64_t offset);

    HexDump dump_{nullptr};
    std::optional<std::size_t> anchor_;
    std::size_t cursor_ = 0;
    std::optional<std::size_t> hovered_;
    std::size_t rowsPainted_ = 0;
    std::size_t bytesPerRow_ = HexDump::BytesPerRow;
    QLabel* readout_;
    THexFindBar* findBar_;
};

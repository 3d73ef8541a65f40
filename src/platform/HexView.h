#pragma once

#include "objects/HexDump.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <utility>

class QLabel;

// The bytes of a body, 16 to a row: the offset from the body's start, the bytes in hex and the
// same bytes as Windows-1252 text. Only the rows in view are made and painted, so a body of
// any size scrolls alike. Pressing on a byte selects it, dragging or a shift-press extends the
// selection; under the rows a readout shows the byte under the mouse with its file offset and
// what the selected bytes read as.
class THexView : public QAbstractScrollArea {
    Q_OBJECT
public:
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Positions in character cells of the fixed font, which may be a fraction of a pixel wide.
    [[nodiscard]] qreal CharWidth() const;
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] qreal XOfCell(int cell) const;
    [[nodiscard]] int CellAt(int x) const;
    // The byte column a cell shows, in the hex columns or the text column.
    [[nodiscard]] static std::optional<int> ColumnAt(int cell);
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

    HexDump dump_{nullptr};
    std::optional<std::size_t> anchor_;
    std::size_t cursor_ = 0;
    std::optional<std::size_t> hovered_;
    std::size_t rowsPainted_ = 0;
    QLabel* readout_;
};

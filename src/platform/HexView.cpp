/*
 * Shows a dump as rows of offset, hex bytes and text, with a readout of the hovered and selected
 * bytes and a find bar below. Layout is counted in character cells, which XOfCell and CellAt
 * convert to and from pixels, so painting and mouse hits share one geometry. The vertical scroll
 * bar counts rows and the horizontal one pixels. A selection runs from anchor_ to cursor_, both
 * included, in either direction, and the readout must be refreshed whenever it or the hovered byte
 * changes.
 */
#include "platform/HexView.h"

#include "iff/Windows1252.h"
#include "objects/FieldText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Character cells from the left edge: the offset, a gap, the bytes of two digits with a space
// between them, a gap, the text.
constexpr int GapCells = 2;
// Two digits and the space after them; the last byte of a row has no such space, hence the -1 in
// the width sums.
constexpr int CellsPerByte = 3;
// The readout's offsets; the rows' offsets are as wide as the body's last one needs.
constexpr int ReadoutOffsetDigits = 8;
constexpr int MinOffsetDigits = 4;
// A row of a view too narrow for 16 bytes.
constexpr std::size_t NarrowBytesPerRow = 8;
// The hover line, the selection line and at most six readings (of a 4-byte selection).
constexpr int ReadoutLineCount = 8;

// How the text column shows each byte: itself where it prints, '.' otherwise.
const std::array<QChar, 256>& TextCharacters() {
    // Built once, since painting looks up every byte it draws.
    static const std::array<QChar, 256> characters = [] {
        std::array<QChar, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            const auto value = static_cast<std::uint8_t>(byte);
            table[byte] = IsPrintingByte(value)
                              ? QString::fromStdString(
                                    Windows1252ToUtf8(std::string(1, static_cast<char>(value))))
                                    .at(0)
                              : QChar('.');
        }
        return table;
    }();
    return characters;
}

QString Offset(std::uint64_t offset, int digits = ReadoutOffsetDigits) {
    return QString::fromStdString(HexDigits(offset, digits));
}

} // namespace

THexView::THexView(QWidget* parent)
    : QAbstractScrollArea(parent), readout_(new QLabel(this)), findBar_(new THexFindBar(this)) {
    setFocusPolicy(Qt::StrongFocus);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    setFont(fixed);
    // Without tracking, move events come only while a button is held, and the hovered byte would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    readout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readout_->setContentsMargins(4, 2, 4, 2);
    // As a child the bar would otherwise inherit the fixed-width font set above.
    findBar_->setFont(QApplication::font(this));
    findBar_->OnFind = [this](const std::vector<std::uint8_t>& needle, bool ignoreCase,
                              SearchDirection direction) {
        FindNext(needle, ignoreCase, direction);
    };
    findBar_->OnGoTo = [this](std::uint64_t offset) { GoToOffset(offset); };
    // The bar is already hidden when this runs, so placing it again gives its strip back to the
    // rows; the focus then returns to the view.
    findBar_->OnClose = [this] {
        PlaceFindBar();
        setFocus(Qt::OtherFocusReason);
    };
    PlaceFindBar();
    UpdateReadout();
}

void THexView::SetDump(HexDump dump) {
    dump_ = std::move(dump);
    // Anchor, cursor and hover are indices into the old dump and may lie beyond the end of the new
    // one.
    anchor_.reset();
    cursor_ = 0;
    hovered_.reset();
    findBar_->SetMessage({});
    // The ranges come first because FitRowWidth looks at whether the vertical bar is visible.
    // FitRowWidth may also scroll to keep the old top byte, so the positions are set to zero after
    // it.
    UpdateScrollBars();
    FitRowWidth();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateReadout();
    viewport()->update();
}

// Moves both ends into the dump: with 10 bytes, Select(4, 20) selects bytes 4 to 9. An empty dump
// has nothing to select and is left alone.
void THexView::Select(std::size_t anchor, std::size_t cursor) {
    const std::size_t size = dump_.Size();
    if (size == 0) {
        return;
    }
    anchor_ = std::min(anchor, size - 1);
    cursor_ = std::min(cursor, size - 1);
    UpdateReadout();
    viewport()->update();
}

// Gives 0 without a selection too, so callers must check anchor_ or the length to tell the cases
// apart.
std::size_t THexView::SelectionStart() const {
    return anchor_ ? std::min(*anchor_, cursor_) : 0;
}

// Both ends count: anchor 9 and cursor 4 give a start of 4 and a length of 6.
std::size_t THexView::SelectionLength() const {
    return anchor_ ? std::max(*anchor_, cursor_) - SelectionStart() + 1 : 0;
}

bool THexView::Selected(std::size_t index) const {
    // The comparison with the start comes first, as the unsigned subtraction would wrap for an
    // index before it.
    return anchor_ && index >= SelectionStart() && index - SelectionStart() < SelectionLength();
}

void THexView::PlaceFindBar() {
    // Asks whether the bar would show along with the view, which also works before the view itself
    // is on screen.
    const int bar = findBar_->isVisibleTo(this) ? findBar_->sizeHint().height() : 0;
    // The margins must be set before the geometry is read, because they shrink the viewport whose
    // lower edge places the bar and the readout.
    setViewportMargins(0, 0, 0, ReadoutHeight() + bar);
    const QRect rows = viewport()->geometry();
    findBar_->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), bar);
    readout_->setGeometry(rows.left(), rows.bottom() + 1 + bar, rows.width(), ReadoutHeight());
}

QStringList THexView::ReadoutLines() const {
    QStringList lines;
    const auto fileOffset = [this](std::size_t index) {
        return Offset(static_cast<std::uint64_t>(dump_.FileOffset(index)));
    };
    if (hovered_) {
        const std::uint8_t byte = dump_.Range(*hovered_, 1)[0];
        lines << QStringLiteral("Offset %1 (file %2): %3")
                     .arg(Offset(*hovered_), fileOffset(*hovered_),
                          QString::fromStdString(HexDigits(byte, 2)));
    } else {
        // An empty first line holds the place of the hover text, so the selection lines don't jump
        // as the pointer comes and goes.
        lines << QString();
    }
    if (!anchor_) {
        return lines;
    }
    const std::size_t first = SelectionStart();
    const std::size_t length = SelectionLength();
    const QString bytes =
        length == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(length);
    lines << QStringLiteral("Selected %1-%2 (file %3): %4")
                 .arg(Offset(first), Offset(first + length - 1), fileOffset(first), bytes);
    for (const ValueReading& reading : ReadValues(dump_.Range(first, length))) {
        lines << QString::fromStdString(reading.Kind + ": " + reading.Value);
    }
    return lines;
}

std::size_t THexView::FirstVisibleRow() const {
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

// Counts whole rows, but at least one, so that a very low view still has a page to scroll by.
std::size_t THexView::VisibleRowCount() const {
    return static_cast<std::size_t>(std::max(1, viewport()->height() / RowHeight()));
}

void THexView::ScrollToRow(std::size_t row) {
    verticalScrollBar()->setValue(
        static_cast<int>(std::min<std::size_t>(row, static_cast<std::size_t>(INT_MAX))));
}

// Widens by two digits until the last offset fits. For 0x10001 bytes the last offset is 0x10000:
// four digits leave a 1 after the shift by 16, six leave nothing, so the result is 6. Stopping at
// 16 digits keeps the shift below the 64 bits of the value.
int THexView::OffsetCells() const {
    const std::uint64_t lastOffset = dump_.Size() == 0 ? 0 : dump_.Size() - 1;
    int digits = MinOffsetDigits;
    while (digits < 16 && (lastOffset >> (4U * static_cast<unsigned>(digits))) != 0) {
        digits += 2;
    }
    return digits;
}

int THexView::HexCell() const {
    return OffsetCells() + GapCells;
}

int THexView::HexCells() const {
    return static_cast<int>(bytesPerRow_) * CellsPerByte - 1;
}

// With four offset digits and 16 bytes a row, the hex starts at cell 6, takes 47 cells, and the
// text starts at cell 55.
int THexView::TextCell() const {
    return HexCell() + HexCells() + GapCells;
}

// Takes the row width as a parameter because FitRowWidth asks about one that may not be in use.
// Four offset digits and 16 bytes give 6 + 64 - 1 + 2 = 71 cells, the text column's end.
int THexView::ContentCells(std::size_t bytesPerRow) const {
    return HexCell() + static_cast<int>(bytesPerRow) * (CellsPerByte + 1) - 1 + GapCells;
}

void THexView::FitRowWidth() {
    // The width beside a vertical scroll bar, shown or not, so that the bar's coming and going
    // cannot switch the row width back and forth.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int room = viewport()->width() + (verticalScrollBar()->isVisible() ? 0 : -scrollBar);
    const std::size_t fitting = ContentCells(HexDump::BytesPerRow) * CharWidth() <= room
                                    ? HexDump::BytesPerRow
                                    : NarrowBytesPerRow;
    if (fitting == bytesPerRow_) {
        return;
    }
    // The byte at the top stays in view.
    const std::size_t top = FirstVisibleRow() * bytesPerRow_;
    // The new width must be in place before the ranges are computed, and the ranges before the
    // scroll, which they limit. Going from 16 to 8 bytes with row 3 on top, byte 48 is on top
    // again as row 6.
    bytesPerRow_ = fitting;
    UpdateScrollBars();
    ScrollToRow(top / bytesPerRow_);
    viewport()->update();
}

// A fractional width, since rounding would add up across a row; at least 1 because CellAt divides
// by it.
qreal THexView::CharWidth() const {
    return std::max(qreal{1}, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')));
}

int THexView::RowHeight() const {
    return std::max(1, fontMetrics().height());
}

qreal THexView::XOfCell(int cell) const {
    return cell * CharWidth() - horizontalScrollBar()->value();
}

int THexView::CellAt(int x) const {
    // Rounds down rather than toward zero: at a width of 7 and no scrolling, x = -3 is cell -1,
    // not cell 0.
    return static_cast<int>(std::floor((x + horizontalScrollBar()->value()) / CharWidth()));
}

QRect THexView::CellRect(std::size_t index, int firstCell, int cells) const {
    // Signed, as a byte above the first visible row has a negative distance.
    const auto row = static_cast<std::int64_t>(index / bytesPerRow_) -
                     static_cast<std::int64_t>(FirstVisibleRow());
    const auto column = static_cast<int>(index % bytesPerRow_);
    const qreal left = XOfCell(firstCell + column * cells);
    // A byte far outside the view would overflow int in pixels; half the range leaves room for
    // adding the row height.
    const auto y =
        static_cast<int>(std::clamp<std::int64_t>(row * RowHeight(), INT_MIN / 2, INT_MAX / 2));
    return QRectF(left, y, cells * CharWidth(), RowHeight()).toAlignedRect();
}

QRect THexView::HexCellRect(std::size_t index) const {
    return CellRect(index, HexCell(), CellsPerByte);
}

QRect THexView::TextCellRect(std::size_t index) const {
    return CellRect(index, TextCell(), 1);
}

std::optional<int> THexView::ColumnAt(int cell) const {
    // The extra cell is the space after the last byte, so each byte owns three cells. With hex
    // from cell 6 and 16 bytes, cell 53 is still column 15 and cell 54 belongs to the gap.
    if (cell >= HexCell() && cell < HexCell() + HexCells() + 1) {
        return (cell - HexCell()) / CellsPerByte;
    }
    if (cell >= TextCell() && cell < TextCell() + static_cast<int>(bytesPerRow_)) {
        return cell - TextCell();
    }
    return std::nullopt;
}

std::optional<std::size_t> THexView::ByteAt(QPoint point) const {
    const auto column = ColumnAt(CellAt(point.x()));
    // A negative y needs its own test, because the division below would round a small one to row
    // 0.
    if (point.y() < 0 || !column) {
        return std::nullopt;
    }
    const std::size_t row = FirstVisibleRow() + static_cast<std::size_t>(point.y() / RowHeight());
    const std::size_t index = row * bytesPerRow_ + static_cast<std::size_t>(*column);
    // The index test covers the blank cells after the last byte of a short final row.
    if (row >= dump_.RowCount(bytesPerRow_) || index >= dump_.Size()) {
        return std::nullopt;
    }
    return index;
}

// For dragging, gives a byte wherever the pointer is: above the dump the first, past its end the
// last, and beside the columns the nearest one in the row. Only an empty dump gives nothing.
std::optional<std::size_t> THexView::NearestByte(QPoint point) const {
    const std::size_t size = dump_.Size();
    if (size == 0) {
        return std::nullopt;
    }
    const int rowHeight = RowHeight();
    // Rounds down for points above the viewport: with rows 12 high, y = -1 and y = -12 are one row
    // up, y = -13 two.
    const std::int64_t rowOffset =
        point.y() < 0 ? -1 - (-1 - point.y()) / rowHeight : point.y() / rowHeight;
    const std::int64_t row = static_cast<std::int64_t>(FirstVisibleRow()) + rowOffset;
    if (row < 0) {
        return 0;
    }
    const int cell = CellAt(point.x());
    // Left of the hex column this is negative, and in the gap before the text too large; the clamp
    // below takes both to an end of the row.
    const int column = cell >= TextCell() ? cell - TextCell() : (cell - HexCell()) / CellsPerByte;
    const std::size_t index =
        static_cast<std::size_t>(row) * bytesPerRow_ +
        static_cast<std::size_t>(std::clamp(column, 0, static_cast<int>(bytesPerRow_) - 1));
    return std::min(index, size - 1);
}

void THexView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = FirstVisibleRow();
    // One row more than fits whole: the last one may show in part.
    const std::size_t last = std::min(dump_.RowCount(bytesPerRow_), first + VisibleRowCount() + 1);
    rowsPainted_ = 0;
    for (std::size_t row = first; row < last; ++row) {
        PaintRow(painter, row, static_cast<int>(row - first) * RowHeight());
        ++rowsPainted_;
    }
    // The cursor, while the keys move it: a line under its byte in both columns.
    if (hasFocus() && cursor_ < dump_.Size()) {
        for (const QRect& cell : {HexCellRect(cursor_), TextCellRect(cursor_)}) {
            painter.fillRect(cell.left(), cell.bottom() - 1, cell.width(), 2,
                             palette().color(QPalette::Text));
        }
    }
}

void THexView::PaintRow(QPainter& painter, std::size_t row, int top) const {
    const HexRow cells = dump_.Row(row, bytesPerRow_);
    const int baseline = top + fontMetrics().ascent();
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QPointF(XOfCell(0), baseline), Offset(cells.Offset, OffsetCells()));
    // The bytes in runs selected alike, each run drawn as one text: a row has three at most,
    // the selection being one range.
    const std::size_t count = cells.Text.size();
    std::size_t start = 0;
    while (start < count) {
        const bool selected = Selected(cells.Offset + start);
        std::size_t end = start + 1;
        while (end < count && Selected(cells.Offset + end) == selected) {
            ++end;
        }
        PaintRun(painter, cells, {start, end}, selected, baseline);
        start = end;
    }
}

void THexView::PaintRun(QPainter& painter, const HexRow& cells,
                        std::pair<std::size_t, std::size_t> run, bool selected,
                        int baseline) const {
    const auto [first, end] = run;
    const auto length = static_cast<int>(end - first);
    // Two digits a byte and a space between bytes, which belongs to the run only inside it.
    const QString hex = QString::fromStdString(
        cells.Hex.substr(first * CellsPerByte, end * CellsPerByte - first * CellsPerByte - 1));
    QString text;
    text.reserve(length);
    for (std::size_t i = first; i < end; ++i) {
        // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
        text += TextCharacters()[static_cast<std::uint8_t>(cells.Text[i])];
    }
    const int column = static_cast<int>(first);
    const QPointF hexStart(XOfCell(HexCell() + column * CellsPerByte), baseline);
    const QPointF textStart(XOfCell(TextCell() + column), baseline);
    // The highlight is filled before the text is drawn, or it would cover it.
    if (selected) {
        const int top = baseline - fontMetrics().ascent();
        painter.fillRect(
            QRectF(hexStart.x(), top, (length * CellsPerByte - 1) * CharWidth(), RowHeight()),
            palette().highlight());
        painter.fillRect(QRectF(textStart.x(), top, length * CharWidth(), RowHeight()),
                         palette().highlight());
    }
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(hexStart, hex);
    painter.drawText(textStart, text);
}

void THexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Placing the bars settles the viewport's size, which the scroll ranges and the row width are
    // then computed from.
    PlaceFindBar();
    UpdateScrollBars();
    FitRowWidth();
}

// The height is fixed at the most lines there can be, so selecting bytes doesn't resize the rows'
// area; the 4 is the label's upper and lower margin.
int THexView::ReadoutHeight() const {
    return ReadoutLineCount * fontMetrics().height() + 4;
}

void THexView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // Repaints everything instead of shifting pixels, as the vertical steps are rows.
    viewport()->update();
}

void THexView::UpdateScrollBars() {
    const auto rows = static_cast<std::int64_t>(dump_.RowCount(bytesPerRow_));
    const auto page = static_cast<std::int64_t>(VisibleRowCount());
    verticalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<std::int64_t>(rows - page, 0, INT_MAX)));
    verticalScrollBar()->setPageStep(static_cast<int>(page));
    verticalScrollBar()->setSingleStep(1);
    const auto content = static_cast<int>(std::ceil(ContentCells(bytesPerRow_) * CharWidth()));
    horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(static_cast<int>(std::ceil(CharWidth())));
}

void THexView::UpdateReadout() {
    readout_->setText(ReadoutLines().join(QLatin1Char('\n')));
}

void THexView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A click beside the bytes still takes the focus but keeps the selection.
    setFocus(Qt::MouseFocusReason);
    const auto index = ByteAt(event->position().toPoint());
    if (!index) {
        return;
    }
    // Shift keeps the old anchor and moves the other end; without a selection to extend, the click
    // starts a new one.
    const bool extend = anchor_ && (event->modifiers() & Qt::ShiftModifier) != 0;
    Select(extend ? *anchor_ : *index, *index);
}

void THexView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) != 0 && anchor_) {
        // The drag follows the nearest byte so that it goes on outside the columns, while the
        // hover below needs a byte exactly under the pointer.
        if (const auto index = NearestByte(point)) {
            Select(*anchor_, *index);
        }
    }
    const auto hovered = ByteAt(point);
    if (hovered != hovered_) {
        hovered_ = hovered;
        UpdateReadout();
    }
}

bool THexView::viewportEvent(QEvent* event) {
    // No move event follows once the pointer has left, so the hovered byte is cleared here; the
    // base class still gets the event.
    if (event->type() == QEvent::Leave && hovered_) {
        hovered_.reset();
        UpdateReadout();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

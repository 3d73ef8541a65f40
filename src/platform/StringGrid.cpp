/*
 * Shows a table whose cells are stored column by column, with row 0 and column 0 drawn as the
 * headers. Callers use grid coordinates that count those two, while the model's indexes and the
 * view's sections start after them, so the code shifts by one wherever it crosses over. Changes to
 * cells, counts and marks run inside GridModel::Reset, which makes the view read everything again.
 * The column count must be set before SetColumn, which ignores a column that does not exist; the
 * row count is set on its own and does not follow the length of the cell lists.
 */
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QStyleOptionHeader>

#include <algorithm>
#include <functional>

// Cells by column; the model shows row 0 as the horizontal header and column 0 as the
// vertical header, so both stay in place while the rest scrolls.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is a cell, and cells have no children in a flat table. Without the lower
        // bound, a grid of 0 rows would report -1.
        return parent.isValid() ? 0 : std::max(0, rows - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, static_cast<int>(columns.size()) - 1);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        if (role == Qt::FontRole) {
            return MarkedFont(index.row() + 1);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        return Cell(index.column() + 1, index.row() + 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::FontRole && orientation == Qt::Vertical) {
            return MarkedFont(section + 1);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
    }

    // The grid's font in italics for a marked row; nothing (the grid's own) for the others.
    [[nodiscard]] QVariant MarkedFont(int row) const {
        if (!marked.contains(row)) {
            return {};
        }
        return markedFont;
    }

    [[nodiscard]] QString Cell(int column, int row) const {
        if (column < 0 || column >= static_cast<int>(columns.size()) || row < 0 || row >= rows) {
            return {};
        }
        const QStringList& cells = columns[static_cast<std::size_t>(column)];
        // A column's list may be shorter than the row count; the cells it lacks read as empty
        // text.
        return row < cells.size() ? cells[row] : QString();
    }

    // The change must run between the two calls, since views may not read the model halfway
    // through it. A reset also drops the view's selection and current cell.
    void Reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    std::vector<QStringList> columns;
    int rows = 0;
    QSet<int> marked;
    QFont markedFont;
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(true);
    setShowGrid(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    // The view's corner button sits where row 0 meets column 0; it shows that cell's text.
    corner_ = findChild<QAbstractButton*>();
    // If no button is found the grid still works, but the text of cell (0, 0) is not shown.
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(corner_);
        // Returning true stops the button's own painting, which would otherwise follow and draw
        // over the text.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TStringGrid::PaintCorner(QWidget* corner) const {
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = Cell(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

int TStringGrid::ColCount() const {
    return static_cast<int>(model_->columns.size());
}

int TStringGrid::RowCount() const {
    return model_->rows;
}

void TStringGrid::SetColCount(int columns) {
    // Widths are read while the old columns still exist and put back after the reset for the
    // columns both counts share: going from 5 to 3 restores columns 0 to 2.
    const std::vector<int> widths = [&] {
        std::vector<int> kept;
        kept.reserve(static_cast<std::size_t>(ColCount()));
        for (int c = 0; c < ColCount(); ++c) {
            kept.push_back(ColWidth(c));
        }
        return kept;
    }();
    model_->Reset([&] { model_->columns.resize(static_cast<std::size_t>(std::max(0, columns))); });
    for (int c = 0; c < std::min(columns, static_cast<int>(widths.size())); ++c) {
        SetColWidth(c, widths[static_cast<std::size_t>(c)]);
    }
}

void TStringGrid::SetRowCount(int rows) {
    // The cell lists stay as they are, so rows hidden by a smaller count come back with their text
    // when it grows again.
    model_->Reset([&] { model_->rows = std::max(0, rows); });
}

void TStringGrid::SetColumn(int column, const QStringList& cells) {
    if (column < 0 || column >= ColCount()) {
        return;
    }
    model_->Reset([&] { model_->columns[static_cast<std::size_t>(column)] = cells; });
}

QString TStringGrid::Cell(int column, int row) const {
    return model_->Cell(column, row);
}

void TStringGrid::SetColWidth(int column, int width) {
    // Column 0 is the vertical header and not a section of the view, so its width is kept in a
    // field for ColWidth. Column 1 is section 0.
    if (column == 0) {
        firstColumnWidth_ = width;
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(column - 1, width);
    }
}

void TStringGrid::FitColWidth(int column, int least, int most) {
    constexpr int MeasuredRows = 1000;
    // The cell's margins and grid line, as the view draws them.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    int width = least;
    // Measuring stops after 1000 rows to bound the cost in a long grid; a wider text further down
    // is not counted.
    for (int row = 0; row < std::min(RowCount(), MeasuredRows); ++row) {
        width = std::max(width, fontMetrics().horizontalAdvance(Cell(column, row)) + margin);
    }
    // The lower limit wins if the two conflict: least 80 and most 50 give 80. With 40 and 200, a
    // measured 242 becomes 200.
    SetColWidth(column, std::min(width, std::max(least, most)));
}

int TStringGrid::ColWidth(int column) const {
    return column == 0 ? firstColumnWidth_ : columnWidth(column - 1);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    // The minimum goes first and never exceeds the wanted height: 20 gives a minimum of 8, and 5
    // gives 5.
    verticalHeader()->setMinimumSectionSize(std::min(height, 8));
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height + 4);
}

void TStringGrid::SetMarkedRows(const std::vector<int>& rows) {
    model_->Reset([&] {
        // The new set replaces the old one, so an empty list unmarks every row. Marks belong to
        // row numbers, not to the text in them.
        model_->marked = QSet<int>(rows.begin(), rows.end());
        // The font is copied here, so marked rows keep this one until the next call.
        model_->markedFont = font();
        model_->markedFont.setItalic(true);
    });
}

bool TStringGrid::RowMarked(int row) const {
    return model_->marked.contains(row);
}

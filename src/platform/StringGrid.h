#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <vector>

class GridModel;

// A grid of text cells. Row 0 and column 0 are fixed: they are drawn as headers and do not
// scroll. Cells are addressed (column, row) with row 0 the header row.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    [[nodiscard]] int ColCount() const;
    [[nodiscard]] int RowCount() const;
    void SetColCount(int columns);
    void SetRowCount(int rows);
    // Replaces a whole column, starting at row 0; the row count is not changed.
    void SetColumn(int column, const QStringList& cells);
    [[nodiscard]] QString Cell(int column, int row) const;
    void SetColWidth(int column, int width);
    [[nodiscard]] int ColWidth(int column) const;
    // Sets the column as wide as its widest text among the first rows (a thousand at most, so
    // a long grid costs no more), within least..most.
    void FitColWidth(int column, int least, int most);
    void SetDefaultRowHeight(int height);
    // Rows drawn in italics, to set them apart; none until set. Row numbers count row 0.
    void SetMarkedRows(const std::vector<int>& rows);
    [[nodiscard]] bool RowMarked(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws cell (0, 0) on the corner where the two fixed lines meet.
    void PaintCorner(QWidget* corner) const;

    GridModel* model_;
    QWidget* corner_ = nullptr;
    int firstColumnWidth_ = 0;
};

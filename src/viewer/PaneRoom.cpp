#include "viewer/PreviewController.h"

#include "objects/HexDump.h"
#include "platform/HexView.h"
#include "platform/StringGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>

namespace {

// The room a view keeps beside its last column, and how much of the field view's meanings
// shows at least (the links and marks stand at their start).
constexpr int ViewMargin = 8;
constexpr int MeaningShown = 160;

int ScrollBarWidth(const QAbstractScrollArea& view) {
    return view.verticalScrollBar()->sizeHint().width();
}

} // namespace

int PreviewController::WantedPaneWidth() const {
    if (pane_.HexPreview->isVisibleTo(pane_.Window)) {
        const THexView& hex = *pane_.HexPreview;
        const int text = hex.TextCellRect(HexDump::BytesPerRow - 1).right() + 1;
        return text + hex.horizontalScrollBar()->value() + ScrollBarWidth(hex) + ViewMargin;
    }
    if (pane_.FieldGrid->isVisibleTo(pane_.Window)) {
        const TStringGrid& grid = *pane_.FieldGrid;
        return grid.verticalHeader()->width() + grid.ColWidth(1) + MeaningShown +
               ScrollBarWidth(grid) + ViewMargin;
    }
    return 0;
}

void PreviewController::FitPaneToView() {
    QSplitter& columns = *pane_.Columns;
    const int wanted = WantedPaneWidth();
    if (wanted == 0) {
        if (lentFrom_) {
            columns.setSizes(*lentFrom_);
            lentFrom_.reset();
        }
        return;
    }
    const QList<int> before = lentFrom_.value_or(columns.sizes());
    QList<int> sizes = before;
    // From the details first, then from the list, each down to its least width.
    for (const int lender : {1, 0}) {
        const int spare = sizes[lender] - columns.widget(lender)->minimumWidth();
        const int room = std::clamp(wanted - sizes[2], 0, std::max(spare, 0));
        sizes[lender] -= room;
        sizes[2] += room;
    }
    if (sizes == before) {
        return;
    }
    lentFrom_ = before;
    columns.setSizes(sizes);
}

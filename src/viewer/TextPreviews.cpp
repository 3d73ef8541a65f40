#include "viewer/PreviewController.h"

#include "platform/StringGrid.h"
#include "tables/StringTable.h"
#include "tables/TableGrid.h"

namespace {

// Fills the grid with the rows, the header row first. The column widths stay as the user or
// the form left them.
void FillGrid(TStringGrid& grid, const std::vector<GridRow>& rows) {
    // A table with languages left a fourth column.
    grid.SetColCount(3);
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (int column = 0; column < 3; ++column) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(rows.size()));
        for (const GridRow& row : rows) {
            cells << QString::fromStdString(row[static_cast<std::size_t>(column)]);
        }
        grid.SetColumn(column, cells);
    }
}

} // namespace

PreviewOutcome PreviewController::ShowStringTable(const CIFFType& chunk) {
    const std::vector<LanguageEntry> entries = ReadStringTableLanguages(chunk.Body());
    if (!LanguagesOf(entries).empty()) {
        ShowLanguageTable(entries);
        return PreviewOutcome::ShownWithLanguages;
    }
    FillGrid(*pane_.PreviewText, StringTableGrid(chunk));
    return PreviewOutcome::Shown;
}

PreviewOutcome PreviewController::ShowNeighbourList(const CIFFType& chunk) {
    FillGrid(*pane_.PreviewText, NeighbourListGrid(chunk));
    return PreviewOutcome::Shown;
}

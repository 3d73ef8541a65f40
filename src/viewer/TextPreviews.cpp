#include "viewer/MainForm.h"

#include "platform/StringGrid.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"
#include "viewer/DisplayText.h"

namespace {

// The three columns of a text view, each with its header cell in row 0.
struct GridColumns {
    QStringList Index;
    QStringList First;
    QStringList Second;
};

// Fills the grid with one row per entry under the header row; with no entries, one row says
// so. The column widths stay as the user or the form left them.
void FillGrid(TStringGrid& grid, GridColumns columns, const QString& emptyText) {
    if (columns.Index.size() <= 1) {
        columns.Index << QStringLiteral("!");
        columns.First << emptyText;
        columns.Second << QString();
    }
    grid.SetRowCount(static_cast<int>(columns.Index.size()));
    grid.SetColumn(0, columns.Index);
    grid.SetColumn(1, columns.First);
    grid.SetColumn(2, columns.Second);
}

} // namespace

void TIFFForm::ShowStringTable(const CIFFType& chunk) {
    GridColumns columns{
        {QStringLiteral("#")}, {QStringLiteral("String")}, {QStringLiteral("Note")}};
    int index = 0;
    for (const StringTableEntry& entry : ReadStringTable(chunk)) {
        columns.Index << QString::number(index++);
        columns.First << DisplayText(entry.Text);
        columns.Second << DisplayText(entry.Note);
    }
    FillGrid(*PreviewText, std::move(columns), QStringLiteral("No strings found in this chunk!"));
}

void TIFFForm::ShowNeighbourList(const CIFFType& chunk) {
    GridColumns columns{{QStringLiteral("#")}, {QStringLiteral("Name")}, {QStringLiteral("ID")}};
    int index = 0;
    for (const NeighbourRecord& record : ReadNeighbourList(chunk)) {
        columns.Index << QString::number(index++);
        columns.First << DisplayText(record.Name);
        columns.Second << QString::fromStdString(NeighbourIdText(record.Id));
    }
    FillGrid(*PreviewText, std::move(columns),
             QStringLiteral("No characters found in this chunk!"));
}

#include "viewer/MainForm.h"

#include "objects/FieldViews.h"
#include "platform/ListBox.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"

namespace {

// The columns are as wide as their texts within these widths; the field column, which does
// not scroll, leaves the value in view in a pane of the window's first size.
constexpr int FieldColumnWidth = 150;
constexpr int FieldColumnMost = 180;
constexpr int ValueColumnWidth = 140;
constexpr int MeaningColumnWidth = 260;
constexpr int ScrolledColumnMost = 1000;

} // namespace

void TIFFForm::ShowFieldView(const CIFFType& chunk) {
    FileLookupSource lookups(State.LookupIndex);
    const FieldRows rows = ReadFieldView(lookups, chunk, State.FieldContext.value());
    QStringList fields{QStringLiteral("Field")};
    QStringList values{QStringLiteral("Value")};
    QStringList meanings{QStringLiteral("Meaning")};
    std::vector<int> unverified;
    State.FieldLinks.clear();
    for (const FieldRow& row : rows) {
        fields << DisplayText(row.Field);
        values << DisplayText(row.Value);
        if (row.Unverified) {
            unverified.push_back(static_cast<int>(fields.size()) - 1);
        }
        meanings << DisplayText(ShownMeaning(row));
        State.FieldLinks.push_back(row.Link);
    }
    FieldGrid->SetRowCount(static_cast<int>(fields.size()));
    FieldGrid->SetColumn(0, fields);
    FieldGrid->SetColumn(1, values);
    FieldGrid->SetColumn(2, meanings);
    FieldGrid->SetMarkedRows(unverified);
    FieldGrid->FitColWidth(0, FieldColumnWidth, FieldColumnMost);
    FieldGrid->FitColWidth(1, ValueColumnWidth, ScrolledColumnMost);
    FieldGrid->FitColWidth(2, MeaningColumnWidth, ScrolledColumnMost);
    FieldGrid->scrollToTop();
}

void TIFFForm::FieldGridDoubleClick(int row) {
    if (State.PreviewKind != PreviewKind::Fields || row < 1 ||
        static_cast<std::size_t>(row) > State.FieldLinks.size()) {
        return;
    }
    const std::optional<ChunkLink>& link = State.FieldLinks[static_cast<std::size_t>(row - 1)];
    if (!link) {
        return;
    }
    if (const auto target = FindLinkedChunk(State.ChunkTable, *link)) {
        // Selecting the entry runs the selection, as a click on it would.
        TypeList->setCurrentRow(static_cast<int>(*target) + 1);
    }
}

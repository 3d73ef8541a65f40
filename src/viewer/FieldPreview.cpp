#include "viewer/PreviewController.h"

#include "objects/FieldViews.h"
#include "platform/ListBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"
#include "viewer/OpenFile.h"

namespace {

// The columns are as wide as their texts within these widths; the field column, which does
// not scroll, leaves the value in view in a pane of the window's first size.
constexpr int FieldColumnWidth = 150;
constexpr int FieldColumnMost = 180;
constexpr int ValueColumnWidth = 140;
constexpr int MeaningColumnWidth = 260;
constexpr int ScrolledColumnMost = 1000;

} // namespace

PreviewOutcome PreviewController::ShowFieldView(const CIFFType& chunk) {
    FileLookupSource lookups(file_.Lookups());
    const FieldRows rows = ReadFieldView(lookups, chunk, file_.FieldContext());
    QStringList fields{QStringLiteral("Field")};
    QStringList values{QStringLiteral("Value")};
    QStringList meanings{QStringLiteral("Meaning")};
    std::vector<int> unverified;
    state_.FieldLinks.clear();
    for (const FieldRow& row : rows) {
        fields << DisplayText(row.Field);
        values << DisplayText(row.Value);
        if (row.Unverified) {
            unverified.push_back(static_cast<int>(fields.size()) - 1);
        }
        meanings << DisplayText(ShownMeaning(row));
        state_.FieldLinks.push_back(row.Link);
    }
    pane_.FieldGrid->SetRowCount(static_cast<int>(fields.size()));
    pane_.FieldGrid->SetColumn(0, fields);
    pane_.FieldGrid->SetColumn(1, values);
    pane_.FieldGrid->SetColumn(2, meanings);
    pane_.FieldGrid->SetMarkedRows(unverified);
    pane_.FieldGrid->FitColWidth(0, FieldColumnWidth, FieldColumnMost);
    pane_.FieldGrid->FitColWidth(1, ValueColumnWidth, ScrolledColumnMost);
    pane_.FieldGrid->FitColWidth(2, MeaningColumnWidth, ScrolledColumnMost);
    pane_.FieldGrid->scrollToTop();
    return PreviewOutcome::Shown;
}

void PreviewController::FollowFieldLink(int row) {
    if (state_.PreviewKind != PreviewKind::Fields || row < 1 ||
        static_cast<std::size_t>(row) > state_.FieldLinks.size()) {
        return;
    }
    const std::optional<ChunkLink>& link = state_.FieldLinks[static_cast<std::size_t>(row - 1)];
    if (!link) {
        return;
    }
    if (const auto target = FindLinkedChunk(file_.Chunks(), *link)) {
        // An object names its draw group by its chunk: that opens at the group's first picture.
        if (ChunkKindOf(file_.Chunks()[*target]).Id == ChunkKindId::DrawGroup) {
            pane_.DGRPNo->SetValue(1);
        }
        // Selecting the entry runs the selection, as a click on it would.
        pane_.TypeList->setCurrentRow(static_cast<int>(*target) + 1);
    }
}

#include "viewer/PreviewController.h"

#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "iff/Limits.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "viewer/OpenFile.h"
#include "viewer/SpinNumbers.h"

#include <QCheckBox>

namespace {

const QString DetailsSeparator = QStringLiteral("-------------------");
const QString DrawGroupInfo = QStringLiteral("Draw Group Info:");

QString RowLine(const FieldRow& row) {
    QString line = QString::fromStdString(row.Field + ": " + row.Value);
    return row.Meaning.empty()
               ? line
               : line + QStringLiteral(" (%1)").arg(QString::fromStdString(row.Meaning));
}

// The details end with the shown group's view and entries, in place of the last group's.
void WriteGroupDetails(TMemo& details, std::uint32_t version, const std::vector<CDrawGroup>& groups,
                       std::int64_t index) {
    QStringList lines = details.Lines();
    const qsizetype info = lines.indexOf(DrawGroupInfo);
    if (info > 0) {
        lines = lines.mid(0, info - 1);
    }
    if (index >= 0 && static_cast<std::size_t>(index) < groups.size()) {
        const CDrawGroup& group = groups[static_cast<std::size_t>(index)];
        lines << DetailsSeparator << DrawGroupInfo
              << QStringLiteral("Group %1: %2")
                     .arg(index + 1)
                     .arg(QString::fromStdString(GroupViewText(group)));
        for (const FieldRow& row : DrawGroupRows(version, group)) {
            lines << RowLine(row);
        }
    }
    details.SetLines(lines);
}

} // namespace

PreviewOutcome PreviewController::ShowDrawGroupPreview(const CIFFType& chunk) {
    FileLookupSource lookups(file_.Lookups());
    const CDGRPChunk decoded = DecodeDGRPChunk(lookups, chunk);
    state_.DrawGroupSet = decoded.DrawGroups;
    state_.DrawGroupCount = static_cast<std::int32_t>(decoded.GroupCount);
    state_.DrawGroupVersion = decoded.Version;
    StartWithinCount(*pane_.DGRPNo, state_.DrawGroupCount);
    pane_.PreviewImage->SetTransparent(true);
    ShowDrawGroup(ChosenIndex(*pane_.DGRPNo));
    return PreviewOutcome::Shown;
}

void PreviewController::ShowDrawGroup(std::int64_t index) {
    WriteGroupDetails(*pane_.TypeDetail, state_.DrawGroupVersion, state_.DrawGroupSet, index);
    pane_.PreviewImage->SetNotice({});
    if (index < 0 || static_cast<std::size_t>(index) >= state_.DrawGroupSet.size()) {
        pane_.PreviewImage->Clear();
        return;
    }
    const CDrawGroup& group = state_.DrawGroupSet[static_cast<std::size_t>(index)];
    if (group.EntryCount == 0) {
        pane_.PreviewImage->Clear();
        pane_.PreviewImage->SetNotice(QStringLiteral("This group has no sprites"));
        return;
    }
    if (!group.Composite) {
        pane_.PreviewImage->Clear();
        return;
    }
    if (pane_.Depth->isChecked()) {
        ShowDepthComposition(group);
        return;
    }
    pane_.PreviewImage->Assign(*group.Composite);
}

void PreviewController::ShowDepthComposition(const CDrawGroup& group) {
    // The last picture and its screen image go before the sprites are decoded again with all
    // channels; until the composition is made, or when it cannot be, the list-order one shows.
    // The chunk's decoded groups stay for paging, so the composition gets what their decode
    // left of its budget.
    pane_.PreviewImage->Assign(*group.Composite);
    FileLookupSource lookups(file_.Lookups());
    Spr2SpriteFetcher sprites(lookups);
    PixelBudget budget(MaxDecodePixels - HeldPixels(state_.DrawGroupSet));
    pane_.PreviewImage->AssignWithAlpha(ComposeWithDepth(sprites, group, budget));
}

void PreviewController::ShowChosenDrawGroup() {
    // With no groups there is nothing to choose; clamping against a maximum of 0 is moot.
    if (!pane_.DGRPNo->Text().isEmpty() && !state_.DrawGroupSet.empty()) {
        BringIntoRange(*pane_.DGRPNo);
        ShowDrawGroup(ChosenIndex(*pane_.DGRPNo));
    }
    ShowEntryCount();
}

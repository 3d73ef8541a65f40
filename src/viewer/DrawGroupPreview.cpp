#include "viewer/MainForm.h"

#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "iff/Limits.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"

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

void TIFFForm::ShowDrawGroupPreview(const CIFFType& chunk) {
    FileLookupSource lookups(State.LookupIndex);
    const CDGRPChunk decoded = DecodeDGRPChunk(lookups, chunk);
    State.DrawGroupSet = decoded.DrawGroups;
    State.DrawGroupCount = static_cast<std::int32_t>(decoded.GroupCount);
    State.DrawGroupVersion = decoded.Version;
    StartWithinCount(*DGRPNo, State.DrawGroupCount);
    PreviewImage->SetTransparent(true);
    ShowDrawGroup(ChosenIndex(*DGRPNo));
}

void TIFFForm::ShowDrawGroup(std::int64_t index) {
    WriteGroupDetails(*TypeDetail, State.DrawGroupVersion, State.DrawGroupSet, index);
    if (index < 0 || static_cast<std::size_t>(index) >= State.DrawGroupSet.size() ||
        !State.DrawGroupSet[static_cast<std::size_t>(index)].Composite) {
        PreviewImage->Clear();
        return;
    }
    const CDrawGroup& group = State.DrawGroupSet[static_cast<std::size_t>(index)];
    if (Depth->isChecked()) {
        ShowDepthComposition(group);
        return;
    }
    PreviewImage->Assign(*group.Composite);
}

void TIFFForm::ShowDepthComposition(const CDrawGroup& group) {
    // The last picture and its screen image go before the sprites are decoded again with all
    // channels; until the composition is made, or when it cannot be, the list-order one shows.
    // The chunk's decoded groups stay for paging, so the composition gets what their decode
    // left of its budget.
    PreviewImage->Assign(*group.Composite);
    FileLookupSource lookups(State.LookupIndex);
    Spr2SpriteFetcher sprites(lookups);
    PixelBudget budget(MaxDecodePixels - HeldPixels(State.DrawGroupSet));
    PreviewImage->AssignWithAlpha(ComposeWithDepth(sprites, group, budget));
}

void TIFFForm::DGRPNoChange() {
    // With no groups there is nothing to choose; clamping against a maximum of 0 is moot.
    if (DGRPNo->Text().isEmpty() || State.DrawGroupSet.empty()) {
        return;
    }
    BringIntoRange(*DGRPNo);
    ShowDrawGroup(ChosenIndex(*DGRPNo));
}

#include "viewer/PreviewController.h"

#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/Limits.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "viewer/OpenFile.h"
#include "viewer/SpinNumbers.h"

#include <QCheckBox>

PreviewOutcome PreviewController::ShowDrawGroupPreview(const CIFFType& chunk) {
    FileLookupSource lookups(file_.Lookups());
    const CDGRPChunk decoded = DecodeDGRPChunk(lookups, chunk);
    state_.DrawGroupSet = decoded.DrawGroups;
    state_.DrawGroupCount = static_cast<std::int32_t>(decoded.GroupCount);
    StartWithinCount(*pane_.DGRPNo, state_.DrawGroupCount);
    pane_.PreviewImage->SetTransparent(true);
    ShowDrawGroup(ChosenIndex(*pane_.DGRPNo));
    return PreviewOutcome::Shown;
}

void PreviewController::ShowDrawGroup(std::int64_t index) {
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

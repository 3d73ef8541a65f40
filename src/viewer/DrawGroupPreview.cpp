#include "viewer/MainForm.h"

#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/Limits.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>

void TIFFForm::ShowDrawGroupPreview(const CIFFType& chunk) {
    FileLookupSource lookups(State.LookupIndex);
    const CDGRPChunk decoded = DecodeDGRPChunk(lookups, chunk);
    State.DrawGroupSet = decoded.DrawGroups;
    State.DrawGroupCount = static_cast<std::int32_t>(decoded.GroupCount);
    StartWithinCount(*DGRPNo, State.DrawGroupCount);
    PreviewImage->SetTransparent(true);
    ShowDrawGroup(ChosenIndex(*DGRPNo));
}

void TIFFForm::ShowDrawGroup(std::int64_t index) {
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

#include "viewer/MainForm.h"

#include "drawgroups/DgrpDecoder.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"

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
    PreviewImage->Assign(*State.DrawGroupSet[static_cast<std::size_t>(index)].Composite);
}

void TIFFForm::DGRPNoChange() {
    // With no groups there is nothing to choose; clamping against a maximum of 0 is moot.
    if (DGRPNo->Text().isEmpty() || State.DrawGroupSet.empty()) {
        return;
    }
    BringIntoRange(*DGRPNo);
    ShowDrawGroup(ChosenIndex(*DGRPNo));
}

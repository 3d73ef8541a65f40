#include "viewer/PreviewController.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/SprSharpDecoder.h"
#include "viewer/OpenFile.h"
#include "viewer/SpinNumbers.h"

PreviewOutcome PreviewController::ShowSprSharpPreview(const CIFFType& chunk) {
    const SprSharpHeader header = ReadSprSharpHeader(chunk);
    // Resetting the number re-runs the whole selection, nested, before this run goes on.
    StartWithinCount(*pane_.Spr1No, header.Count);
    const std::int64_t index = ChosenIndex(*pane_.Spr1No);
    if (!IsSprSharpVersion(header.Version) || index < 0 || index >= header.Count) {
        return PreviewOutcome::NotShown;
    }
    FileLookupSource lookups(file_.Lookups());
    const auto decoded = DecodeSprSharpSprite(lookups, chunk, static_cast<std::int32_t>(index));
    if (!decoded) {
        return PreviewOutcome::NotShown;
    }
    pane_.PreviewImage->Assign(*decoded->Image);
    pane_.PreviewImage->SetTransparentColor(decoded->Background);
    pane_.PreviewImage->SetTransparent(true);
    return PreviewOutcome::Shown;
}

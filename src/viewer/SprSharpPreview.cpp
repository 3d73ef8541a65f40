#include "viewer/PreviewController.h"

#include "iff/Limits.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/SprSharpDecoder.h"
#include "viewer/OpenFile.h"
#include "viewer/SpinNumbers.h"

namespace {

// The game's own versions in its own byte order need no words; any other form is named.
bool IsUsualForm(const SprSharpHeader& header) {
    return SprSharpFormOf(header.Version) == SprSharpForm::Usual && !header.BigEndian;
}

} // namespace

PreviewOutcome PreviewController::ShowSprSharpPreview(const CIFFType& chunk) {
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    if (!IsUsualForm(layout.Header)) {
        for (const std::string& line : SprSharpHeaderLines(layout)) {
            pane_.TypeDetail->Add(QString::fromStdString(line));
        }
    }
    // Resetting the number re-runs the whole selection, nested, before this run goes on.
    StartWithinCount(*pane_.Spr1No, layout.SpriteCount);
    const std::int64_t index = ChosenIndex(*pane_.Spr1No);
    if (!IsSprSharpVersion(layout.Header.Version) || index < 0 || index >= layout.SpriteCount) {
        return PreviewOutcome::NotShown;
    }
    FileLookupSource lookups(file_.Lookups());
    PixelBudget budget(MaxDecodePixels);
    const auto decoded =
        DecodeSprSharpSprite(lookups, chunk, layout, static_cast<std::int32_t>(index), budget);
    if (!decoded) {
        return PreviewOutcome::NotShown;
    }
    pane_.PreviewImage->Assign(*decoded->Image);
    pane_.PreviewImage->SetTransparentColor(decoded->Background);
    pane_.PreviewImage->SetTransparent(true);
    return PreviewOutcome::Shown;
}

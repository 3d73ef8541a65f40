#include "viewer/MainForm.h"

#include "iff/Limits.h"
#include "kinds/PreviewControls.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/Palette.h"
#include "sprites/SprSharpDecoder.h"

namespace {

// The game's own versions in its own byte order need no words; any other form is named.
bool IsUsualForm(const SprSharpHeader& header) {
    return SprSharpFormOf(header.Version) == SprSharpForm::Usual && !header.BigEndian;
}

} // namespace

void TIFFForm::ShowSprSharpPreview(const CIFFType& chunk) {
    State.SprSharpPalette.reset();
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    if (!IsUsualForm(layout.Header)) {
        for (const std::string& line : SprSharpHeaderLines(layout)) {
            TypeDetail->Add(QString::fromStdString(line));
        }
    }
    // Resetting the number re-runs the whole selection, nested, before this run goes on.
    StartWithinCount(*Spr1No, layout.SpriteCount);
    const std::int64_t index = ChosenIndex(*Spr1No);
    if (!IsSprSharpVersion(layout.Header.Version) || index < 0 || index >= layout.SpriteCount) {
        ApplyPreviewControls(Controls::SprSharpFailed);
        return;
    }
    FileLookupSource lookups(State.LookupIndex);
    PixelBudget budget(MaxDecodePixels);
    const auto decoded =
        DecodeSprSharpSprite(lookups, chunk, layout, static_cast<std::int32_t>(index), budget);
    if (!decoded) {
        ApplyPreviewControls(Controls::SprSharpFailed);
        return;
    }
    const std::array<std::int64_t, 1> used{decoded->PaletteUsed};
    if (const auto palette = LoadPalette(lookups, used)) {
        State.SprSharpPalette = palette->Colors;
    }
    PreviewImage->Assign(*decoded->Image);
    PreviewImage->SetTransparentColor(decoded->Background);
    PreviewImage->SetTransparent(true);
}

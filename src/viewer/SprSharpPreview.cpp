#include "viewer/MainForm.h"

#include "kinds/PreviewControls.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/Palette.h"
#include "sprites/SprSharpDecoder.h"

void TIFFForm::ShowSprSharpPreview(const CIFFType& chunk) {
    State.SprSharpPalette.reset();
    const SprSharpHeader header = ReadSprSharpHeader(chunk);
    // Resetting the number re-runs the whole selection, nested, before this run goes on.
    StartWithinCount(*Spr1No, header.Count);
    const std::int64_t index = ChosenIndex(*Spr1No);
    if (!IsSprSharpVersion(header.Version) || index < 0 || index >= header.Count) {
        ApplyPreviewControls(Controls::SprSharpFailed);
        return;
    }
    FileLookupSource lookups(State.LookupIndex);
    const auto decoded = DecodeSprSharpSprite(lookups, chunk, static_cast<std::int32_t>(index));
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

/*
 * Decodes an SPR2 chunk and shows one of its sprites in the chosen channel. ShowSpr2Preview stores
 * the decoded set in state_, and ShowChosenSprite later picks from that set without decoding
 * again. Both go through ShowSpriteChannel, which takes an index from 0 where the spin edit counts
 * from 1.
 */
#include "viewer/PreviewController.h"

#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/Spr2Decoder.h"
#include "viewer/OpenFile.h"
#include "viewer/SpinNumbers.h"

#include <QRadioButton>

PreviewOutcome PreviewController::ShowSpr2Preview(const CIFFType& chunk) {
    FileLookupSource lookups(file_.Lookups());
    const CSPR2Chunk decoded = DecodeSPR2Chunk(lookups, chunk);
    state_.SpriteSet = decoded.Sprites;
    state_.Spr2SpriteCount = decoded.SpriteCount;
    state_.Spr2PaletteId = decoded.PaletteId;
    // The set and count are stored first, as this may run the spin edit's change handler nested.
    StartWithinCount(*pane_.SprNo, state_.Spr2SpriteCount);
    pane_.PreviewImage->SetTransparent(true);
    ShowSpriteChannel(ChosenIndex(*pane_.SprNo));
    pane_.TypeDetail->Add(QStringLiteral("-------------------"));
    pane_.TypeDetail->Add(QStringLiteral("SPR2 Info:"));
    // Read after ShowSpriteChannel, so the size is that of the picture now in the pane.
    pane_.TypeDetail->Add(QStringLiteral("Width: %1").arg(pane_.PreviewImage->Picture().Width()));
    pane_.TypeDetail->Add(QStringLiteral("Height: %1").arg(pane_.PreviewImage->Picture().Height()));
    pane_.TypeDetail->Add(QStringLiteral("Palette used: %1").arg(state_.Spr2PaletteId));
    return PreviewOutcome::Shown;
}

void PreviewController::ShowSpriteChannel(std::int64_t index) {
    // Number 0 gives index -1, and an empty set has no index that fits; both clear the pane.
    if (index < 0 || static_cast<std::size_t>(index) >= state_.SpriteSet.size()) {
        pane_.PreviewImage->Clear();
        return;
    }
    const CSprite& sprite = state_.SpriteSet[static_cast<std::size_t>(index)];
    const auto& image = pane_.Alpha->isChecked()     ? sprite.AlphaImage
                        : pane_.ZBuffer->isChecked() ? sprite.ZBufferImage
                                                     : sprite.ColorImage;
    if (!image) {
        pane_.PreviewImage->Clear();
        return;
    }
    pane_.PreviewImage->Assign(*image);
}

void PreviewController::ShowChosenSprite() {
    // An empty box, as midway through typing, leaves the last sprite in view.
    if (!pane_.SprNo->Text().isEmpty()) {
        BringIntoRange(*pane_.SprNo);
        ShowSpriteChannel(ChosenIndex(*pane_.SprNo));
    }
    ShowEntryCount();
}

#include "viewer/MainForm.h"

#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "sprites/Spr2Decoder.h"

#include <QRadioButton>

void TIFFForm::ShowSpr2Preview(const CIFFType& chunk) {
    FileLookupSource lookups(State.LookupIndex);
    const CSPR2Chunk decoded = DecodeSPR2Chunk(lookups, chunk);
    State.SpriteSet = decoded.Sprites;
    State.Spr2SpriteCount = decoded.SpriteCount;
    State.Spr2PaletteId = decoded.PaletteId;
    StartWithinCount(*SprNo, State.Spr2SpriteCount);
    PreviewImage->SetTransparent(true);
    ShowSpriteChannel(ChosenIndex(*SprNo));
    TypeDetail->Add(QStringLiteral("-------------------"));
    TypeDetail->Add(QStringLiteral("SPR2 Info:"));
    TypeDetail->Add(QStringLiteral("Width: %1").arg(PreviewImage->Picture().Width()));
    TypeDetail->Add(QStringLiteral("Height: %1").arg(PreviewImage->Picture().Height()));
    TypeDetail->Add(QStringLiteral("Palette used: %1").arg(State.Spr2PaletteId));
}

void TIFFForm::ShowSpriteChannel(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= State.SpriteSet.size()) {
        PreviewImage->Clear();
        return;
    }
    const CSprite& sprite = State.SpriteSet[static_cast<std::size_t>(index)];
    const auto& image = Alpha->isChecked()     ? sprite.AlphaImage
                        : ZBuffer->isChecked() ? sprite.ZBufferImage
                                               : sprite.ColorImage;
    if (!image) {
        PreviewImage->Clear();
        return;
    }
    PreviewImage->Assign(*image);
}

void TIFFForm::SprNoChange() {
    if (SprNo->Text().isEmpty()) {
        return;
    }
    BringIntoRange(*SprNo);
    ShowSpriteChannel(ChosenIndex(*SprNo));
}

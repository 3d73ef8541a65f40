#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowSpr2Preview(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("SPR2");
    ApplyPreviewControls(Controls::Spr2);
}

void TIFFForm::SprNoChange() {}

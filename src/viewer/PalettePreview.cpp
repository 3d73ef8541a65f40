#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowPalettePreview(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("PALT");
    ApplyPreviewControls(Controls::Palette);
}

void TIFFForm::PreviewImageMouseMove(int /*x*/, int /*y*/) {}

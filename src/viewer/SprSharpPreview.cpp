#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowSprSharpPreview(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("SPR#");
    ApplyPreviewControls(Controls::SprSharp);
}

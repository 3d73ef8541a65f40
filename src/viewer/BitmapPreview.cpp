#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowBitmapPreview(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("BMP");
    ApplyPreviewControls(Controls::Bitmap);
}

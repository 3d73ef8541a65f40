#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowStringTable(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("STR#");
    ApplyPreviewControls(Controls::Text);
}

void TIFFForm::ShowNeighbourList(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("STR#");
    ApplyPreviewControls(Controls::Text);
}

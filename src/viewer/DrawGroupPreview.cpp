#include "viewer/MainForm.h"

#include "viewer/PreviewControls.h"

void TIFFForm::ShowDrawGroupPreview(const CIFFType& /*chunk*/) {
    State.PreviewKind = QStringLiteral("DGRP");
    ApplyPreviewControls(Controls::DrawGroup);
}

void TIFFForm::DGRPNoChange() {}

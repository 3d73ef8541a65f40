#include "viewer/MainForm.h"

#include "iff/ChunkType.h"
#include "iff/ResourceText.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"
#include "viewer/PaletteHint.h"
#include "viewer/PreviewControls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

void Apply(Shown shown, std::initializer_list<QWidget*> controls) {
    if (shown == Shown::Keep) {
        return;
    }
    for (QWidget* control : controls) {
        control->setVisible(shown == Shown::Show);
    }
}

} // namespace

void TIFFForm::ApplyPreviewControls(const PreviewControls& controls) {
    Apply(controls.Image, {PreviewImage});
    if (controls.Transparent) {
        PreviewImage->SetTransparent(*controls.Transparent);
    }
    Apply(controls.Grid, {PreviewText});
    Apply(controls.SaveBmp, {SaveBmp});
    Apply(controls.SprNo, {SprNo, SprLabel});
    Apply(controls.Spr1No, {Spr1No, Spr1Label});
    Apply(controls.DGRPNo, {DGRPNo, DGRPLabel});
    Apply(controls.Channels, {Sprite, Alpha, ZBuffer});
}

void TIFFForm::HideAllPreviews() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             PreviewImage, PreviewText, SprLabel, SprNo, Spr1Label, Spr1No, DGRPLabel, DGRPNo,
             Sprite, Alpha, ZBuffer, SaveBmp}) {
        control->hide();
    }
}

void TIFFForm::TypeListClick() {
    const int row = TypeList->currentRow();
    if (row < 0) {
        return;
    }
    if (row == 0) {
        TypeDetail->SetLines(State.FileSummary);
        Button2->setEnabled(false);
        ApplyPreviewControls(Controls::FileEntry);
        return;
    }
    const CIFFType* selected = SelectedChunk();
    if (selected == nullptr) {
        return;
    }
    // A preview may re-enter this handler; it works on its own copy of the record.
    const CIFFType chunk = *selected;
    TypeDetail->SetLines(DisplayLines(ResourceDetailLines(chunk)));
    Button2->setEnabled(true);
    ClearPaletteHint(*PreviewImage);
    const std::string type = UpperCaseType(chunk.Type);
    if (type == "BMP_" || type == "FBMP") {
        State.PreviewKind = QStringLiteral("BMP");
        ShowBitmapPreview(chunk);
    } else if (type == "SPR2") {
        ShowSpr2Preview(chunk);
    } else if (type == "DGRP") {
        ShowDrawGroupPreview(chunk);
    } else if (type == "SPR#") {
        ShowSprSharpPreview(chunk);
    } else if (type == "PALT") {
        ShowPalettePreview(chunk);
    } else if (type == "STR#" || type == "CTSS" || type == "TTAS" || type == "FAMS" ||
               type == "UCHR") {
        ShowStringTable(chunk);
    } else if (type == "NBRS") {
        ShowNeighbourList(chunk);
    } else {
        State.PreviewKind.clear();
        ApplyPreviewControls(Controls::Nothing);
    }
}

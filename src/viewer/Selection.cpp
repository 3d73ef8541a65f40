/*
 * Turns the row chosen in the type list into what the window shows. TypeListClick takes row 0 as
 * the file itself and later rows as chunks: for a chunk it writes the detail lines, picks the
 * chunk's kind or the plain bytes, drops the old images and calls ShowPreview, which runs the
 * function for that kind and then sets which controls show. ControlsApplied ties these together:
 * it counts the ApplyPreviewControls calls, so ShowPreview can tell whether one was made while the
 * preview ran.
 */
#include "viewer/MainForm.h"

#include "iff/ResourceText.h"
#include "kinds/ChunkKinds.h"
#include "objects/FieldViews.h"
#include "platform/HexView.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"
#include "viewer/PaletteHint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

void Apply(Shown shown, std::initializer_list<QWidget*> controls) {
    // Keep leaves the controls as they stand; a value other than Show hides them.
    if (shown == Shown::Keep) {
        return;
    }
    for (QWidget* control : controls) {
        control->setVisible(shown == Shown::Show);
    }
}

} // namespace

void TIFFForm::ApplyPreviewControls(const PreviewControls& controls) {
    ++ControlsApplied;
    Apply(controls.Image, {PreviewImage});
    // Without a value the image's transparency stays as it was last set.
    if (controls.Transparent) {
        PreviewImage->SetTransparent(*controls.Transparent);
    }
    Apply(controls.Grid, {PreviewText});
    Apply(controls.SaveBmp, {SaveBmp});
    Apply(controls.SprNo, {SprNo, SprLabel});
    Apply(controls.Spr1No, {Spr1No, Spr1Label});
    Apply(controls.DGRPNo, {DGRPNo, DGRPLabel, Depth});
    Apply(controls.Channels, {Sprite, Alpha, ZBuffer});
    Apply(controls.Fields, {FieldGrid});
    Apply(controls.Hex, {HexPreview});
    Apply(controls.HexChoice, {HexChoice});
    Apply(controls.Languages, {LanguageFilter});
    ShowEntryCount();
}

// Leaves ControlsApplied alone, so ShowPreview does not take this for controls having been
// applied.
void TIFFForm::HideAllPreviews() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{PreviewImage, PreviewText, SprLabel, SprNo, Spr1Label,
                                         Spr1No, DGRPLabel, DGRPNo, Sprite, Alpha, ZBuffer, SaveBmp,
                                         Depth, FieldGrid, HexPreview, HexChoice, LanguageFilter}) {
        control->hide();
    }
    ShowEntryCount();
}

void TIFFForm::ReleasePreviewImages(PreviewKind next) {
    // An SPR# chunk that cannot be shown leaves the sprite and group numbers as they were,
    // still showing the last SPR2 or DGRP chunk's images, so those stay.
    if (next != PreviewKind::SprSharp) {
        State.ReleaseDecodedImages();
    }
    LoadedBitmap = QImage();
    PreviewImage->ReleaseShownImage();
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
    // Set before the preview runs, as a preview may add its own lines under these.
    TypeDetail->SetLines(DisplayLines(ResourceDetailLines(chunk)));
    Button2->setEnabled(true);
    ClearPaletteHint(*PreviewImage);
    const ChunkKind& kind = ChunkKindOf(chunk);
    // The bytes instead of the type's own preview, when chosen.
    const ChunkKind& shown = HexChoice->isChecked() ? ChunkKindOf(std::string_view()) : kind;
    // Compared by address: when the choice gives back the chunk's own kind, that kind's controls
    // stay.
    const PreviewControls& controls = &shown == &kind ? *kind.Controls : Controls::HexChosen;
    // Goes by the kind shown, not the chunk's own, and comes before the preview so that old and
    // new images are not held together.
    ReleasePreviewImages(shown.Preview);
    ShowPreview(shown, controls, chunk);
}

TIFFForm::ShowFunction TIFFForm::ShowFunctionFor(ChunkKindId kind) {
    switch (kind) {
    case ChunkKindId::Bitmap:
        return &TIFFForm::ShowBitmapPreview;
    case ChunkKindId::Spr2:
        return &TIFFForm::ShowSpr2Preview;
    case ChunkKindId::DrawGroup:
        return &TIFFForm::ShowDrawGroupPreview;
    case ChunkKindId::SprSharp:
        return &TIFFForm::ShowSprSharpPreview;
    case ChunkKindId::Palette:
        return &TIFFForm::ShowPalettePreview;
    case ChunkKindId::StringTable:
        return &TIFFForm::ShowStringTable;
    case ChunkKindId::NeighbourList:
        return &TIFFForm::ShowNeighbourList;
    case ChunkKindId::Fields:
        return &TIFFForm::ShowFieldView;
    case ChunkKindId::Bytes:
        break;
    }
    // Bytes leaves the switch to end here, as would a value without a case, so there is a function
    // to run for every kind.
    return &TIFFForm::ShowHexPreview;
}

void TIFFForm::ShowPreview(const ChunkKind& kind, const PreviewControls& controls,
                           const CIFFType& chunk) {
    State.PreviewKind = kind.Preview;
    // With the count at 5, a preview that applies nothing leaves 5 and the given controls follow;
    // one that applied its own makes it 6 and those are kept.
    const int appliedBefore = ControlsApplied;
    (this->*ShowFunctionFor(kind.Id))(chunk);
    // A preview that could not show its chunk has applied controls of its own; one that ran
    // again nested has applied the kind's already.
    if (ControlsApplied == appliedBefore) {
        ApplyPreviewControls(controls);
    }
}

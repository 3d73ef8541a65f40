#include "viewer/MainForm.h"

#include "iff/ChunkType.h"
#include "iff/ResourceText.h"
#include "objects/FieldViews.h"
#include "platform/HexView.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"
#include "viewer/PaletteHint.h"
#include "viewer/PreviewControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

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
    ++ControlsApplied;
    Apply(controls.Image, {PreviewImage});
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

void TIFFForm::HideAllPreviews() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{PreviewImage, PreviewText, SprLabel, SprNo, Spr1Label,
                                         Spr1No, DGRPLabel, DGRPNo, Sprite, Alpha, ZBuffer, SaveBmp,
                                         Depth, FieldGrid, HexPreview, HexChoice, LanguageFilter}) {
        control->hide();
    }
    ShowEntryCount();
}

void TIFFForm::ReleasePreviewImages(const PreviewRoute& next) {
    // An SPR# chunk that cannot be shown leaves the sprite and group numbers as they were,
    // still showing the last SPR2 or DGRP chunk's images, so those stay.
    if (next.Kind != PreviewKind::SprSharp) {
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
    TypeDetail->SetLines(DisplayLines(ResourceDetailLines(chunk)));
    Button2->setEnabled(true);
    ClearPaletteHint(*PreviewImage);
    const PreviewRoute& typeRoute = RouteFor(UpperCaseType(chunk.Type));
    // The bytes instead of the type's own preview, when chosen.
    const PreviewRoute& route =
        HexChoice->isChecked() && typeRoute.Kind != PreviewKind::Hex ? HexChosenRoute() : typeRoute;
    ReleasePreviewImages(route);
    ShowPreview(route, chunk);
}

const PreviewRoute& TIFFForm::RouteFor(std::string_view type) {
    static const std::vector<PreviewRoute> routes = {
        {{"BMP_", "FBMP"}, PreviewKind::Bitmap, &TIFFForm::ShowBitmapPreview, &Controls::Bitmap},
        {{"SPR2"}, PreviewKind::Spr2, &TIFFForm::ShowSpr2Preview, &Controls::Spr2},
        {{"DGRP"}, PreviewKind::DrawGroup, &TIFFForm::ShowDrawGroupPreview, &Controls::DrawGroup},
        {{"SPR#"}, PreviewKind::SprSharp, &TIFFForm::ShowSprSharpPreview, &Controls::SprSharp},
        {{"PALT"}, PreviewKind::Palette, &TIFFForm::ShowPalettePreview, &Controls::Palette},
        {{"STR#", "CTSS", "TTAS", "FAMS", "UCHR"},
         PreviewKind::Text,
         &TIFFForm::ShowStringTable,
         &Controls::Text},
        {{"NBRS"}, PreviewKind::Text, &TIFFForm::ShowNeighbourList, &Controls::Text},
        {FieldViewTypes(), PreviewKind::Fields, &TIFFForm::ShowFieldView, &Controls::Fields},
    };
    // Any other type shows its bytes.
    static const PreviewRoute fallback = {
        {}, PreviewKind::Hex, &TIFFForm::ShowHexPreview, &Controls::Hex};
    for (const PreviewRoute& route : routes) {
        if (std::find(route.Types.begin(), route.Types.end(), type) != route.Types.end()) {
            return route;
        }
    }
    return fallback;
}

const PreviewRoute& TIFFForm::HexChosenRoute() {
    static const PreviewRoute route = {
        {}, PreviewKind::Hex, &TIFFForm::ShowHexPreview, &Controls::HexChosen};
    return route;
}

void TIFFForm::ShowPreview(const PreviewRoute& route, const CIFFType& chunk) {
    State.PreviewKind = route.Kind;
    const int appliedBefore = ControlsApplied;
    if (route.Show != nullptr) {
        (this->*route.Show)(chunk);
    }
    // A preview that could not show its chunk has applied controls of its own; one that ran
    // again nested has applied the route's already.
    if (ControlsApplied == appliedBefore) {
        ApplyPreviewControls(*route.Controls);
    }
}

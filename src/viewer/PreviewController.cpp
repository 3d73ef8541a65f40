/*
 * Routes the selected list row to a show function and brings the pane's controls in line with the
 * result. ShowSelection copies the chunk record, lets go of earlier images and calls ShowPreview,
 * which runs the show function first and applies a visibility row afterwards, because the outcome
 * decides which row counts. Corner text and column widths are derived from what is visible, so
 * they are refreshed after the controls have changed. The kind being previewed and the decoded
 * images live in the shared state_, which the show functions and the release steps both rely on.
 */
#include "viewer/PreviewController.h"

#include "iff/ResourceText.h"
#include "objects/EntryBytes.h"
#include "objects/HexDump.h"
#include "platform/HexView.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/DisplayText.h"
#include "viewer/OpenFile.h"
#include "viewer/PaletteHint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// A text's lines end as on any system the game's files were made on.
const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));

// Keep returns before touching a control, so it stays as an earlier selection left it; Show and
// Hide set it outright.
void Apply(Shown shown, std::initializer_list<QWidget*> controls) {
    if (shown == Shown::Keep) {
        return;
    }
    for (QWidget* control : controls) {
        control->setVisible(shown == Shown::Show);
    }
}

// Returns a reference, either to a fixed row or to the caller's own `shown`, so that row has to
// outlive the use of the result.
const PreviewControls& ControlsAfter(PreviewOutcome outcome, const PreviewControls& shown) {
    switch (outcome) {
    case PreviewOutcome::ShownWithLanguages:
        return Controls::TextLanguages;
    case PreviewOutcome::NotShown:
        return Controls::SprSharpFailed;
    case PreviewOutcome::Shown:
        break;
    }
    return shown;
}

// "2 of 7 · index 1": the window counts from 1, the game's files and the export from 0. Only
// the count while the number names none of the entries.
QString EntryCountText(const QString& number, int count) {
    bool isNumber = false;
    const int shown = number.toInt(&isNumber);
    // Empty or non-numeric text fails the conversion, and 9 with a count of 7 is out of range;
    // both give "of 7".
    if (!isNumber || shown < 1 || shown > count) {
        return QStringLiteral("of %1").arg(count);
    }
    return QStringLiteral("%1 of %2 \u00b7 index %3").arg(shown).arg(count).arg(shown - 1);
}

} // namespace

PreviewController::PreviewController(OpenFile& file, PreviewState& state, const PreviewPane& pane)
    : file_(file), state_(state), pane_(pane) {}

void PreviewController::ApplyPreviewControls(const PreviewControls& controls) {
    Apply(controls.Image, {pane_.PreviewImage});
    // An empty optional leaves the picture's transparency alone, while a stored false switches it
    // off; the test is for presence, not for the value.
    if (controls.Transparent) {
        pane_.PreviewImage->SetTransparent(*controls.Transparent);
    }
    Apply(controls.Grid, {pane_.PreviewText});
    Apply(controls.SaveBmp, {pane_.SaveBmp});
    Apply(controls.SprNo, {pane_.SprNo, pane_.SprLabel});
    Apply(controls.Spr1No, {pane_.Spr1No, pane_.Spr1Label});
    Apply(controls.DGRPNo, {pane_.DGRPNo, pane_.DGRPLabel, pane_.Depth});
    Apply(controls.Channels, {pane_.Sprite, pane_.Alpha, pane_.ZBuffer});
    Apply(controls.Fields, {pane_.FieldGrid});
    Apply(controls.Hex, {pane_.HexPreview});
    Apply(controls.HexChoice, {pane_.HexChoice});
    Apply(controls.Languages, {pane_.LanguageFilter});
    // Comes after the visibility changes, since the count is taken from the spin edit that is now
    // visible and the width from the view that is.
    ShowEntryCount();
    FitPaneToView();
}

void PreviewController::HideAllPreviews() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             pane_.PreviewImage, pane_.PreviewText, pane_.SprLabel, pane_.SprNo, pane_.Spr1Label,
             pane_.Spr1No, pane_.DGRPLabel, pane_.DGRPNo, pane_.Sprite, pane_.Alpha, pane_.ZBuffer,
             pane_.SaveBmp, pane_.Depth, pane_.FieldGrid, pane_.HexPreview, pane_.HexChoice,
             pane_.LanguageFilter, pane_.EntryText}) {
        control->hide();
    }
    ShowEntryCount();
}

void PreviewController::StartNewFile() {
    // The zoom, Fit and Depth stay as the user chose them, as in any picture viewer.
    HideAllPreviews();
    pane_.PreviewImage->SetNotice({});
    // With the hex and field views hidden the wanted width is 0, so columns that lent room get
    // their old widths back.
    FitPaneToView();
}

// Shows one view and hides none, so an earlier view stays up unless the caller has cleared the
// pane, as StartNewFile does.
void PreviewController::ShowBytes(const EntryBytes& bytes, std::int64_t fileOffset) {
    state_.PreviewKind = PreviewKind::None;
    if (IsPlainText(*bytes.Bytes)) {
        pane_.EntryText->SetLines(
            DisplayText(std::string(bytes.Bytes->begin(), bytes.Bytes->end())).split(LineBreak));
        pane_.EntryText->show();
        return;
    }
    // The dump is set before the view shows and the pane is fitted last, because the width is
    // measured only on a visible hex view.
    pane_.HexPreview->SetDump(HexDump(bytes.Bytes, fileOffset));
    pane_.HexPreview->show();
    FitPaneToView();
}

void PreviewController::ShowEntryCount() {
    for (TCSpinEdit* spin : {pane_.SprNo, pane_.DGRPNo, pane_.Spr1No}) {
        // The first visible spin edit in this order supplies the count. Page uses the same order,
        // so the number that is stepped is also the one counted in the corner.
        if (spin->isVisibleTo(pane_.Window)) {
            pane_.PreviewImage->SetCornerText(EntryCountText(spin->Text(), spin->MaxValue()));
            return;
        }
    }
    pane_.PreviewImage->SetCornerText({});
}

void PreviewController::Page(int step) {
    for (TCSpinEdit* spin : {pane_.SprNo, pane_.DGRPNo, pane_.Spr1No}) {
        if (spin->isVisibleTo(pane_.Window)) {
            // Only the sign of `step` matters: above 0 goes up once, anything else, 0 included,
            // goes down once.
            step > 0 ? spin->StepUp() : spin->StepDown();
            return;
        }
    }
}

void PreviewController::ReleasePreviewImages(PreviewKind next) {
    // An SPR# chunk that cannot be shown leaves the sprite and group numbers as they were,
    // still showing the last SPR2 or DGRP chunk's images, so those stay.
    if (next != PreviewKind::SprSharp) {
        state_.ReleaseDecodedImages();
    }
    // Dropped for the SPR# kind too, since a bitmap loaded for the previous chunk must not be
    // taken for the one shown next.
    loadedBitmap_ = QImage();
    pane_.PreviewImage->ReleaseShownImage();
    pane_.PreviewImage->SetNotice({});
}

void PreviewController::WithImagesLetGo(const std::function<void()>& work) {
    // Both numbers are read before anything is released, because showing the selection again may
    // change them.
    const int sprite = pane_.SprNo->Value();
    const int group = pane_.DGRPNo->Value();
    state_.ReleaseDecodedImages();
    loadedBitmap_ = QImage();
    pane_.PreviewImage->Clear();
    pane_.PreviewImage->ReleaseShownImage();
    const auto showAgain = [&] {
        ShowSelection();
        // A number goes back only into a spin edit that the repeated selection left unhidden; for
        // other kinds the saved number has no use.
        if (!pane_.SprNo->isHidden()) {
            pane_.SprNo->SetValue(sprite);
        }
        if (!pane_.DGRPNo->isHidden()) {
            pane_.DGRPNo->SetValue(group);
        }
    };
    try {
        work();
    } catch (...) {
        // The preview comes back even when the work fails, and the rethrow then hands the same
        // exception on to the caller.
        showAgain();
        throw;
    }
    showAgain();
}

// The pointer refers to a record held outside this class, so callers test it for null and copy the
// record if it has to last, as ShowSelection does.
const CIFFType* PreviewController::SelectedChunk() const {
    return file_.ChunkAtRow(pane_.TypeList->currentRow());
}

// Row 0 is the file's summary and has no chunk. With no row selected, or a row without a chunk,
// the method returns early and leaves the pane as it was.
void PreviewController::ShowSelection() {
    const int row = pane_.TypeList->currentRow();
    if (row < 0) {
        return;
    }
    if (row == 0) {
        pane_.TypeDetail->SetLines(file_.Summary());
        pane_.Button2->setEnabled(false);
        ApplyPreviewControls(Controls::FileEntry);
        return;
    }
    const CIFFType* selected = SelectedChunk();
    if (selected == nullptr) {
        return;
    }
    // A preview may re-enter this handler; it works on its own copy of the record.
    const CIFFType chunk = *selected;
    pane_.TypeDetail->SetLines(DisplayLines(ResourceDetailLines(chunk)));
    pane_.Button2->setEnabled(true);
    ClearPaletteHint(*pane_.PreviewImage);
    const ChunkKind& kind = ChunkKindOf(chunk);
    // The bytes instead of the type's own preview, when chosen.
    const ChunkKind& shown = pane_.HexChoice->isChecked() ? ChunkKindOf(std::string_view()) : kind;
    // Compares addresses, not contents: while both references name the same object the kind's own
    // row applies, and HexChosen is used only when the check box swapped in another kind.
    const PreviewControls& controls = &shown == &kind ? *kind.Controls : Controls::HexChosen;
    // Has to precede ShowPreview, which decodes: released later, the old images would overlap with
    // the new ones in memory, and the new ones would be dropped too.
    ReleasePreviewImages(shown.Preview);
    ShowPreview(shown, controls, chunk);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind; until it gets a case, its chunks end up in the hex view.
PreviewController::ShowFunction PreviewController::ShowFunctionFor(ChunkKindId kind) {
    switch (kind) {
    case ChunkKindId::Bitmap:
        return &PreviewController::ShowBitmapPreview;
    case ChunkKindId::Spr2:
        return &PreviewController::ShowSpr2Preview;
    case ChunkKindId::DrawGroup:
        return &PreviewController::ShowDrawGroupPreview;
    case ChunkKindId::SprSharp:
        return &PreviewController::ShowSprSharpPreview;
    case ChunkKindId::Palette:
        return &PreviewController::ShowPalettePreview;
    case ChunkKindId::StringTable:
        return &PreviewController::ShowStringTable;
    case ChunkKindId::NeighbourList:
        return &PreviewController::ShowNeighbourList;
    case ChunkKindId::Fields:
        return &PreviewController::ShowFieldView;
    case ChunkKindId::Bytes:
        break;
    }
    return &PreviewController::ShowHexPreview;
}

void PreviewController::ShowPreview(const ChunkKind& kind, const PreviewControls& controls,
                                    const CIFFType& chunk) {
    // Set before the show function runs, so whatever that function reaches already sees the new
    // kind. If it throws, the kind stays set but no visibility row is applied.
    state_.PreviewKind = kind.Preview;
    // A preview that runs this selection again nested (SPR# setting its number) has applied
    // the same controls by then; applying them again changes nothing.
    ApplyPreviewControls(ControlsAfter((this->*ShowFunctionFor(kind.Id))(chunk), controls));
}

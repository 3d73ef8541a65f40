/*
 * Passes the form's events on: list, spin and grid changes to Previews, folder and archive
 * commands to Archives. TypeListClick also records the visited row in History before the preview
 * is shown.
 */
#include "viewer/MainForm.h"

#include "platform/ListBox.h"
#include "viewer/AboutBox.h"
#include "viewer/ArchiveController.h"
#include "viewer/OpenFile.h"
#include "viewer/PreviewController.h"

// Each handler hands its command to what carries it out.

void TIFFForm::TypeListClick() {
    const int row = TypeList->currentRow();
    // Row -1 means no current row, so there is no place to record. While Revisiting is set the
    // move adds no new visit, but the selection is still shown.
    if (!Revisiting && row >= 0) {
        History.Visit({File->Span(), row});
    }
    Previews->ShowSelection();
}

void TIFFForm::HexChoiceClick() {
    Previews->ShowSelection();
}

void TIFFForm::SprNoChange() {
    Previews->ShowChosenSprite();
}

void TIFFForm::DGRPNoChange() {
    Previews->ShowChosenDrawGroup();
}

void TIFFForm::LanguageFilterChange() {
    Previews->ShowChosenLanguage();
}

void TIFFForm::FieldGridDoubleClick(int row) {
    Previews->FollowFieldLink(row);
}

void TIFFForm::PreviewImageMouseMove(int x, int y) {
    Previews->ShowColourAt(x, y);
}

void TIFFForm::ShowAbout() {
    ShowAboutBox(*this);
}

void TIFFForm::OpenFolderClick() {
    Archives->OpenFolder();
}

void TIFFForm::ArchiveEntryClick(std::size_t row) {
    Archives->EntryChosen(row);
}

void TIFFForm::SaveEntryClick() {
    Archives->SaveEntry();
}

void TIFFForm::ExtractClick() {
    Archives->Extract();
}

void TIFFForm::ExtractAllClick() {
    Archives->ExtractAll();
}

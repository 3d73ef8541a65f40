/*
 * Opens files, archives and folders in the main window. OpenFile tries the name as an archive or
 * folder first and then as a loose file through OpenSpan, which refills the list, resets the
 * previews and ends in FileOpened. ShowUnopened closes the open file and shows the lines it is
 * given instead.
 */
#include "viewer/MainForm.h"

#include "objects/EntryBytes.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "viewer/ArchiveController.h"
#include "viewer/DisplayText.h"
#include "viewer/OpenFile.h"
#include "viewer/PreviewController.h"
#include "viewer/ReloadBar.h"

#include <QPushButton>
#include <QScreen>

void TIFFForm::Button1Click() {
    if (!RunOpenDialog()) {
        return;
    }
    OpenFile(OpenDlg.FileName);
}

void TIFFForm::OpenFile(const QString& fileName) {
    if (Archives->OpenArchiveOrFolder(fileName)) {
        FitToScreen(screen()->availableGeometry());
        return;
    }
    // A loose file opened takes the place of the archive that was open.
    if (OpenSpan(FileSpan::WholeFile(fileName.toStdString()))) {
        // Hidden only after success, so a refused file leaves the archive list in place.
        Archives->Hide();
        FitToScreen(screen()->availableGeometry());
    }
}

bool TIFFForm::OpenSpan(const FileSpan& file) {
    const ::OpenFile::Outcome opened = File->Open(file);
    // The summary is shown even for a refused file, while the open file and the chunk list stay.
    TypeDetail->SetLines(opened.Summary);
    if (!opened.Accepted) {
        return false;
    }
    setWindowTitle(ShownName(file) + QStringLiteral(" - Chunkscope"));
    TypeList->SetItems(File->ListEntries());
    Previews->StartNewFile();
    Button2->setEnabled(false);
    FileOpened();
    return true;
}

void TIFFForm::ShowUnopened(const QString& name, const QStringList& lines, const FileSpan* bytes) {
    File->Close();
    FileChangedBar->Watch({});
    TypeList->SetItems({});
    Previews->StartNewFile();
    Button2->setEnabled(false);
    TypeDetail->SetLines(lines);
    setWindowTitle(name + QStringLiteral(" - Chunkscope"));
    // Without bytes only the lines are shown.
    if (bytes != nullptr) {
        Previews->ShowBytes(ReadEntryBytes(*bytes), bytes->Offset);
    }
}

void TIFFForm::OpenRecent(const QString& path) {
    OpenFile(path);
}

void TIFFForm::FileOpened() {
    // An archive entry is reopened through its archive, which the list has already.
    if (!File->IsArchiveEntry()) {
        Recent.Add(QString::fromStdString(File->Name()));
    }
    // An archive entry changes with its archive.
    FileChangedBar->Watch(QString::fromStdString(File->Span().Path));
    SaveSettings();
}

void TIFFForm::ReloadClick() {
    // Taken before reopening, which refills the list.
    const int row = TypeList->currentRow();
    if (File->IsArchiveEntry()) {
        Archives->ReloadEntry(File->Span());
    } else {
        OpenFile(QString::fromStdString(File->Name()));
    }
    // A shorter file may no longer have the row: row 7 of a list now 5 long is not selected again.
    if (row >= 0 && row < TypeList->count()) {
        TypeList->setCurrentRow(row);
    }
}

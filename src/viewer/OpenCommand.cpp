#include "viewer/MainForm.h"

#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "viewer/DisplayText.h"

#include <QPushButton>

void TIFFForm::Button1Click() {
    if (!RunOpenDialog()) {
        return;
    }
    OpenFile(OpenDlg.FileName);
}

void TIFFForm::OpenFile(const QString& fileName) {
    if (OpenArchiveOrFolder(fileName)) {
        return;
    }
    // A loose file opened takes the place of the archive that was open.
    if (OpenSpan(FileSpan::WholeFile(fileName.toStdString()))) {
        HideArchivePanel();
    }
}

bool TIFFForm::OpenSpan(const FileSpan& file) {
    // Throws when the file cannot be opened: nothing has changed yet.
    const FileSummary summary = ReadFileSummary(file);
    TypeDetail->SetLines(DisplayLines(summary.Lines));
    if (!summary.Accepted) {
        return false;
    }
    State.CurrentFile = file;
    State.CurrentFileName = file.Name();
    setWindowTitle(ShownName(file) + QStringLiteral(" - Chunkscope"));
    State.FileSummary = TypeDetail->Lines();
    // Stamped before reading, so a change while the table is read shows as a change.
    const auto stamp = StampOf(file.Path);
    State.ChunkTable = ReadChunkTable(file);
    State.FieldContext.emplace(State.ChunkTable);
    State.LookupIndex = FileChunkIndex(file);
    State.LookupIndex.Seed(ChunkIndex::FromTable(State.ChunkTable), stamp);
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(State.ChunkTable.size()) + 1);
    entries << QStringLiteral("*File*");
    for (const CIFFType& chunk : State.ChunkTable) {
        entries << DisplayText(ResourceListEntry(chunk));
    }
    TypeList->SetItems(entries);
    HideAllPreviews();
    PreviewImage->StartNewFile();
    Button2->setEnabled(false);
    FileOpened();
    return true;
}

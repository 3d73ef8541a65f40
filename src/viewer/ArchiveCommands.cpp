/*
 * Part of the main form that lists a FAR archive or a game folder in a side panel and opens or
 * saves the entries chosen there. A path is first turned into a listing, which the panel then
 * holds and from which later clicks look up their row. Showing the panel widens the window and
 * remembers the column widths; hiding it undoes both. Handlers connected to widgets run through
 * ErrorDisplay::RunHandler.
 */
#include "viewer/MainForm.h"

#include "archive/ArchiveEntry.h"
#include "archive/ArchiveListing.h"
#include "archive/FileKind.h"
#include "console/Extraction.h"
#include "iff/FileSummary.h"
#include "iff/Windows1252.h"
#include "platform/ErrorDisplay.h"
#include "platform/Memo.h"
#include "viewer/ArchivePanel.h"
#include "viewer/DisplayText.h"
#include "viewer/ProgressWindow.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>

#include <algorithm>

namespace {

// The panel's width when it first shows.
constexpr int PanelWidth = 300;

QStringList TextLines(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines) {
        result << QString::fromStdString(line);
    }
    return result;
}

// What the details pane shows of an entry that is not opened as an IFF file.
QStringList EntryLines(const ArchiveListing& listing, std::size_t row) {
    QStringList lines{QStringLiteral("--Entry--"),
                      QStringLiteral("Name: ") + QString::fromStdString(listing.NameText(row))};
    // Rows of a folder listing can come from different archives, so each names its own.
    if (listing.IsFolder()) {
        lines << QStringLiteral("Archive: ") + QString::fromStdString(listing.ArchiveText(row));
    }
    lines << QStringLiteral("Size: ") + QString::fromStdString(BytesAndKilobytes(listing.Size(row)))
          << QStringLiteral("Offset: ") + QString::number(listing.Offset(row));
    const std::string note = listing.Note(row);
    lines << (note.empty() ? QStringLiteral("Not an IFF 2.5 file") : QString::fromStdString(note));
    return lines;
}

// A folder as the panel lists it, with a progress dialog once it takes longer than half a
// second; nothing when cancelled.
std::shared_ptr<const ArchiveListing> ListFolder(QWidget* parent, const QString& path) {
    ProgressWindow progress(parent, QStringLiteral("Open Folder"),
                            QStringLiteral("Reading ") + path + QStringLiteral("..."));
    // The callback passes on what the progress window returns for each step; a stop shows up
    // afterwards as files.Cancelled.
    GameFolder files = ListGameFolder(path.toStdString(), [&progress](const FolderProgress& at) {
        return progress.Report(at.Done, at.Total);
    });
    if (files.Cancelled) {
        return nullptr;
    }
    return std::make_shared<const ArchiveListing>(path.toStdString(), std::move(files));
}

} // namespace

// Needs Panel1's layout to hold Splitter already, and must run before any other method here, since
// they all use Archive or ArchiveSplitter.
void TIFFForm::CreateArchivePanel() {
    // Left of the three columns, which keep their splitter to themselves.
    ArchiveSplitter = new QSplitter(Qt::Horizontal, Panel1);
    ArchiveSplitter->setHandleWidth(Splitter->handleWidth());
    ArchiveSplitter->setChildrenCollapsible(false);
    // replaceWidget hands back the layout item that held the old widget, and the caller owns it.
    // The delete frees that item only; Splitter lives on and is added to the new splitter below.
    delete Panel1->layout()->replaceWidget(Splitter, ArchiveSplitter);
    Archive = new ArchivePanel(ArchiveSplitter);
    ArchiveSplitter->addWidget(Archive);
    ArchiveSplitter->addWidget(Splitter);
    // Index 1 is the columns, added after the panel. With the panel's stretch left at 0, resizing
    // the window goes to the columns.
    ArchiveSplitter->setStretchFactor(1, 1);
    Archive->hide();
    ListFilter = Archive->Filter;
    FolderDlg.Title = QStringLiteral("Open Folder");
    Archive->OnEntryChosen = [this](std::size_t row) {
        ErrorDisplay::RunHandler([this, row] { ArchiveEntryClick(row); });
    };
    // Each button gets a member function to call, wrapped the same way, so new buttons need only
    // one more line below.
    const auto bind = [this](QPushButton* button, void (TIFFForm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            ErrorDisplay::RunHandler([this, handler] { (this->*handler)(); });
        });
    };
    bind(Archive->OpenFolderButton, &TIFFForm::OpenFolderClick);
    bind(Archive->SaveEntryButton, &TIFFForm::SaveEntryClick);
    bind(Archive->ExtractButton, &TIFFForm::ExtractClick);
    bind(Archive->ExtractAllButton, &TIFFForm::ExtractAllClick);
    auto* openFolder = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this);
    connect(openFolder, &QShortcut::activated, this,
            [this] { ErrorDisplay::RunHandler([this] { OpenFolderClick(); }); });
}

// True means the path has been dealt with, even when the folder listing was cancelled and the old
// view stays; false leaves the path to be opened as a file.
bool TIFFForm::OpenArchiveOrFolder(const QString& path) {
    if (QFileInfo(path).isDir()) {
        if (auto listing = ListFolder(this, path)) {
            ShowArchivePanel(std::move(listing));
        }
        return true;
    }
    // Dbpf is let through although it is another kind of archive, so that the manifest reader can
    // report it.
    const FileKind kind = ReadFileKind(FileSpan::WholeFile(path.toStdString()));
    if (kind != FileKind::FarArchive && kind != FileKind::Dbpf) {
        return false;
    }
    // Throws, with what the file is, for any archive but this game's.
    FarManifest manifest = ReadFarManifest(path.toStdString());
    ShowArchivePanel(
        std::make_shared<const ArchiveListing>(path.toStdString(), std::move(manifest)));
    return true;
}

// The summary and path are read before the listing is moved into the panel; after the move the
// pointer is null. No row is chosen in a new listing, so saving is disabled.
void TIFFForm::ShowArchivePanel(std::shared_ptr<const ArchiveListing> listing) {
    TypeDetail->SetLines(TextLines(listing->SummaryLines()));
    Recent.Add(QString::fromStdString(listing->Path()));
    SaveSettings();
    Archive->Show(std::move(listing));
    Archive->SaveEntryButton->setEnabled(false);
    // A panel already showing keeps the room and column widths recorded when it first appeared;
    // recording them again would store the narrowed columns.
    if (Archive->isVisible()) {
        return;
    }
    const int columns = Splitter->width();
    // A window not yet shown has not given its columns their widths.
    ColumnsBeforeArchive = isVisible() ? Splitter->sizes() : QList<int>();
    // The window grows by the panel where the screen has room, so the columns keep theirs.
    if (!isMaximized() && !isFullScreen()) {
        const QRect available = screen()->availableGeometry();
        const QRect frame = frameGeometry();
        // On a screen 1920 wide, a frame of 1700 leaves 220, less than the panel and handle want,
        // so the window grows by 220. A frame wider than the screen gives 0, not a negative
        // growth.
        ArchivePanelRoom = std::clamp(available.width() - frame.width(), 0,
                                      PanelWidth + ArchiveSplitter->handleWidth());
        // Moved left as far as it would reach past the screen's right edge.
        const int overflow = frame.right() + ArchivePanelRoom - available.right();
        // With the frame's right edge at 1799, room 305 and the screen's at 1919, the overflow is
        // 185 and the window moves left by that much, but not beyond the screen's left edge.
        if (isVisible() && overflow > 0) {
            move(std::max(available.left(), x() - overflow), y());
        }
        resize(width() + ArchivePanelRoom, height());
    }
    Archive->show();
    // Uses the columns' width measured before the resize and the panel's appearance.
    ArchiveSplitter->setSizes({PanelWidth, columns});
}

// isHidden tells whether the panel itself was hidden, so this also works while the window is not
// on screen.
void TIFFForm::HideArchivePanel() {
    if (Archive->isHidden()) {
        return;
    }
    Archive->hide();
    // The listing goes with the panel.
    Archive->Show(nullptr);
    // Takes back just what was added, then clears it so that the same room cannot be subtracted
    // twice.
    resize(width() - ArchivePanelRoom, height());
    ArchivePanelRoom = 0;
    if (!ColumnsBeforeArchive.isEmpty()) {
        Splitter->setSizes(ColumnsBeforeArchive);
    }
}

// While the panel shows, the current sizes may be squeezed by it, so the remembered ones are
// given. An empty list, from a window not yet shown at the time, falls back to the current sizes.
QList<int> TIFFForm::ColumnSizes() const {
    return Archive->isVisibleTo(this) && !ColumnsBeforeArchive.isEmpty() ? ColumnsBeforeArchive
                                                                         : Splitter->sizes();
}

void TIFFForm::OpenFolderClick() {
    if (!FolderDlg.Execute(this)) {
        return;
    }
    OpenFile(FolderDlg.FileName);
}

// Runs only with a listing in the panel, as it is dereferenced at once.
void TIFFForm::ArchiveEntryClick(std::size_t row) {
    const ArchiveListing& listing = *Archive->Listing();
    Archive->SaveEntryButton->setEnabled(!listing.Damaged(row));
    // The order matters: a damaged entry's bytes are not read, and OpenSpan is tried only on an
    // IFF entry. If any test fails, the details pane describes the entry instead.
    if (!listing.Damaged(row) && ReadFileKind(listing.Span(row)) == FileKind::Iff &&
        OpenSpan(listing.Span(row))) {
        return;
    }
    TypeDetail->SetLines(EntryLines(listing, row));
}

void TIFFForm::SaveEntryClick() {
    const auto row = Archive->CurrentRow();
    const ArchiveListing* listing = Archive->Listing();
    if (!row || listing == nullptr || listing->Damaged(*row)) {
        return;
    }
    // Copied before the dialog opens, so the write afterwards does not go back to the listing.
    const FileSpan span = listing->Span(*row);
    // The dialog starts in the folder of the archive that holds the entry, with a file name made
    // from the entry.
    SaveDlg.InitialDir = QFileInfo(QString::fromStdString(span.Path)).absolutePath();
    SaveDlg.FileName = ArchivePanel::EntryFileName(*listing, *row);
    if (!SaveDlg.Execute(this)) {
        return;
    }
    WriteSpanToFile(span, SaveDlg.FileName);
}

void TIFFForm::ReloadArchiveEntry() {
    // A copy, so the path and entry name hold while listing and reopening change the form's state.
    const FileSpan open = State.CurrentFile;
    // The entry may have moved: the panel's listing of its archive is read again, and the
    // entry found anew by its name.
    if (Archive->Listing() != nullptr && Archive->Listing()->Path() == open.Path) {
        OpenArchiveOrFolder(QString::fromStdString(open.Path));
    }
    // The stored name is in Windows-1252 and is converted to UTF-8 for the lookup.
    OpenSpan(FindArchiveEntry(open.Path, Windows1252ToUtf8(open.Entry)));
}

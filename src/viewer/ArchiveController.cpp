#include "viewer/ArchiveController.h"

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
#include <QFrame>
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
    GameFolder files = ListGameFolder(path.toStdString(), [&progress](const FolderProgress& at) {
        return progress.Report(at.Done, at.Total);
    });
    if (files.Cancelled) {
        return nullptr;
    }
    return std::make_shared<const ArchiveListing>(path.toStdString(), std::move(files));
}

} // namespace

ArchiveController::ArchiveController(QWidget& window, QFrame& body, QSplitter& columns,
                                     TMemo& details, TApSaveDialog& saveDialog, ArchiveHost host)
    : window_(window), columns_(columns), details_(details), saveDialog_(saveDialog),
      host_(std::move(host)) {
    // Left of the three columns, which keep their splitter to themselves.
    splitter_ = new QSplitter(Qt::Horizontal, &body);
    splitter_->setHandleWidth(columns.handleWidth());
    splitter_->setChildrenCollapsible(false);
    delete body.layout()->replaceWidget(&columns, splitter_);
    panel_ = new ArchivePanel(splitter_);
    splitter_->addWidget(panel_);
    splitter_->addWidget(&columns);
    splitter_->setStretchFactor(1, 1);
    panel_->hide();
    folderDialog_.Title = QStringLiteral("Open Folder");
    panel_->OnEntryChosen = [this](std::size_t row) {
        ErrorDisplay::RunHandler([this, row] { EntryChosen(row); });
    };
    const auto bind = [this](QPushButton* button, void (ArchiveController::*command)()) {
        QObject::connect(button, &QPushButton::clicked, panel_, [this, command] {
            ErrorDisplay::RunHandler([this, command] { (this->*command)(); });
        });
    };
    bind(panel_->OpenFolderButton, &ArchiveController::OpenFolder);
    bind(panel_->SaveEntryButton, &ArchiveController::SaveEntry);
    bind(panel_->ExtractButton, &ArchiveController::Extract);
    bind(panel_->ExtractAllButton, &ArchiveController::ExtractAll);
    auto* openFolder = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &window);
    QObject::connect(openFolder, &QShortcut::activated, panel_,
                     [this] { ErrorDisplay::RunHandler([this] { OpenFolder(); }); });
}

bool ArchiveController::OpenArchiveOrFolder(const QString& path) {
    if (QFileInfo(path).isDir()) {
        if (auto listing = ListFolder(&window_, path)) {
            Show(std::move(listing));
        }
        return true;
    }
    const FileKind kind = ReadFileKind(FileSpan::WholeFile(path.toStdString()));
    if (kind != FileKind::FarArchive && kind != FileKind::Dbpf) {
        return false;
    }
    // Throws, with what the file is, for any archive but this game's.
    FarManifest manifest = ReadFarManifest(path.toStdString());
    Show(std::make_shared<const ArchiveListing>(path.toStdString(), std::move(manifest)));
    return true;
}

void ArchiveController::Show(std::shared_ptr<const ArchiveListing> listing) {
    host_.ShowUnopened(QString::fromStdString(listing->Path()), TextLines(listing->SummaryLines()),
                       nullptr);
    host_.Listed(QString::fromStdString(listing->Path()));
    panel_->Show(std::move(listing));
    panel_->SaveEntryButton->setEnabled(false);
    if (panel_->isVisible()) {
        return;
    }
    const int columns = columns_.width();
    // A window not yet shown has not given its columns their widths.
    columnsBefore_ = window_.isVisible() ? columns_.sizes() : QList<int>();
    // The window grows by the panel where the screen has room, so the columns keep theirs.
    if (!window_.isMaximized() && !window_.isFullScreen()) {
        const QRect available = window_.screen()->availableGeometry();
        const QRect frame = window_.frameGeometry();
        room_ =
            std::clamp(available.width() - frame.width(), 0, PanelWidth + splitter_->handleWidth());
        // Moved left as far as it would reach past the screen's right edge.
        const int overflow = frame.right() + room_ - available.right();
        if (window_.isVisible() && overflow > 0) {
            window_.move(std::max(available.left(), window_.x() - overflow), window_.y());
        }
        window_.resize(window_.width() + room_, window_.height());
    }
    panel_->show();
    splitter_->setSizes({PanelWidth, columns});
}

void ArchiveController::Hide() {
    if (panel_->isHidden()) {
        return;
    }
    panel_->hide();
    // The listing goes with the panel.
    panel_->Show(nullptr);
    window_.resize(window_.width() - room_, window_.height());
    room_ = 0;
    if (!columnsBefore_.isEmpty()) {
        columns_.setSizes(columnsBefore_);
    }
}

QList<int> ArchiveController::ColumnSizes() const {
    return panel_->isVisibleTo(&window_) && !columnsBefore_.isEmpty() ? columnsBefore_
                                                                      : columns_.sizes();
}

void ArchiveController::OpenFolder() {
    if (!folderDialog_.Execute(&window_)) {
        return;
    }
    host_.OpenPath(folderDialog_.FileName);
}

void ArchiveController::EntryChosen(std::size_t row) {
    const ArchiveListing& listing = *panel_->Listing();
    const FileSpan entry = listing.Span(row);
    panel_->SaveEntryButton->setEnabled(!listing.Damaged(row));
    // Whatever the entry turns out to be, or if it cannot be read, nothing of the file open
    // before stays in view.
    host_.ShowUnopened(ShownName(entry), EntryLines(listing, row), nullptr);
    if (!listing.Damaged(row) && ReadFileKind(entry) == FileKind::Iff && host_.OpenSpan(entry)) {
        return;
    }
    host_.ShowUnopened(ShownName(entry), EntryLines(listing, row), &entry);
}

void ArchiveController::SaveEntry() {
    const auto row = panel_->CurrentRow();
    const ArchiveListing* listing = panel_->Listing();
    if (!row || listing == nullptr || listing->Damaged(*row)) {
        return;
    }
    const FileSpan span = listing->Span(*row);
    saveDialog_.InitialDir = QFileInfo(QString::fromStdString(span.Path)).absolutePath();
    saveDialog_.FileName = ArchivePanel::EntryFileName(*listing, *row);
    if (!saveDialog_.Execute(&window_)) {
        return;
    }
    WriteSpanToFile(span, saveDialog_.FileName);
}

// A copy of the span: listing the archive again closes the open file the span is of.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void ArchiveController::ReloadEntry(FileSpan open) {
    // The entry may have moved: the panel's listing of its archive is read again, and the
    // entry found anew by its name.
    if (panel_->Listing() != nullptr && panel_->Listing()->Path() == open.Path) {
        OpenArchiveOrFolder(QString::fromStdString(open.Path));
    }
    host_.OpenSpan(FindArchiveEntry(open.Path, Windows1252ToUtf8(open.Entry)));
}

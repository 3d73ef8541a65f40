#include "viewer/MainForm.h"

#include "export/ExportNames.h"
#include "export/ExportRun.h"
#include "imageio/ClipboardImage.h"
#include "imageio/ExportFolder.h"
#include "platform/ErrorDisplay.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "viewer/OpenFile.h"
#include "viewer/PreviewController.h"

#include <QAction>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>
#include <thread>

namespace {

// Where the command bar's free room starts, after the zoom bar (ending at 298) and before the
// sprite controls (from 504), and the smallest widths of its buttons.
constexpr int RoomLeft = 304;
constexpr int ButtonGap = 4;
constexpr int ButtonWidths[] = {60, 72};

// The progress dialog shows only when an export takes longer than this.
constexpr int ProgressDelayMs = 500;
constexpr int ProgressPollMs = 50;

// The open file as an export reads it: the table and summary the window shows.
ExportSource OpenSource(const OpenFile& file) {
    ExportSource source;
    // An archive entry is named by its archive and its entry, and exported as the file
    // extracted would be.
    source.Path = file.Span().Path;
    source.Entry = file.Span().Entry;
    source.Folder = ExportFolderName(file.Name());
    for (const QString& line : file.Summary()) {
        source.Summary.push_back(line.toStdString());
    }
    source.Chunks = file.Chunks();
    return source;
}

// Runs the export on a thread of its own while the window's events go on, with a progress
// dialog that can cancel it once it has taken more than ProgressDelayMs.
ExportResult ExportWithProgress(QWidget* parent, const ExportSource& source,
                                const std::vector<std::size_t>& positions, const QString& folder) {
    QProgressDialog progress(QStringLiteral("Exporting..."), QStringLiteral("Cancel"), 0,
                             static_cast<int>(positions.size()), parent);
    progress.setWindowTitle(QStringLiteral("Export"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    std::atomic<std::size_t> done{0};
    std::stop_source stop;
    ExportOptions options;
    options.Progress = [&done](std::size_t count, std::size_t) { done = count; };
    options.Stop = stop.get_token();
    ExportResult result;
    std::exception_ptr failure;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        progress.setValue(static_cast<int>(done.load()));
        if (progress.wasCanceled()) {
            stop.request_stop();
        }
    });
    {
        const std::jthread worker([&] {
            try {
                ExportFolder writer(folder);
                result = ExportChunks(source, positions, writer, options);
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        poll.start(ProgressPollMs);
        loop.exec();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

// Lays the buttons out side by side from the start of the room, each at least as wide as its
// caption with a small margin (the style's own margins would leave no room for the Hex choice).
void PlaceInRoom(QPushButton* first, QPushButton* second) {
    int x = RoomLeft;
    for (const auto& [button, width] :
         {std::pair{first, ButtonWidths[0]}, std::pair{second, ButtonWidths[1]}}) {
        constexpr int CaptionMargin = 12;
        const int caption = button->fontMetrics().horizontalAdvance(button->text()) + CaptionMargin;
        button->setGeometry(x, 8, std::max(width, caption), 25);
        x = button->geometry().right() + 1 + ButtonGap;
    }
}

} // namespace

void TIFFForm::CreateExportCommands() {
    ExportButton = new QPushButton(QStringLiteral("Export..."), Panel3);
    ExportAllButton = new QPushButton(QStringLiteral("Export All..."), Panel3);
    PlaceInRoom(ExportButton, ExportAllButton);
    ExportDlg.Title = QStringLiteral("Export to Folder");
    connect(ExportButton, &QPushButton::clicked, this,
            [this] { ErrorDisplay::RunHandler([this] { ExportClick(); }); });
    connect(ExportAllButton, &QPushButton::clicked, this,
            [this] { ErrorDisplay::RunHandler([this] { ExportAllClick(); }); });
    auto* copy = new QAction(QStringLiteral("Copy Picture"), PreviewImage);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { ErrorDisplay::RunHandler([this] { CopyPictureClick(); }); });
    PreviewImage->addAction(copy);
    PreviewImage->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TIFFForm::ExportClick() {
    const CIFFType* selected = Previews->SelectedChunk();
    if (selected == nullptr) {
        ErrorDisplay::Show(QStringLiteral("Select a chunk to export."));
        return;
    }
    RunExport({static_cast<std::size_t>(selected - File->Chunks().data())});
}

void TIFFForm::ExportAllClick() {
    if (!File->IsOpen()) {
        ErrorDisplay::Show(QStringLiteral("Open a file to export."));
        return;
    }
    std::vector<std::size_t> positions(File->Chunks().size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    RunExport(positions);
}

void TIFFForm::RunExport(const std::vector<std::size_t>& positions) {
    ExportDlg.InitialDir = QFileInfo(QString::fromStdString(File->Span().Path)).absolutePath();
    if (!ExportDlg.Execute(this)) {
        return;
    }
    ExportResult result;
    Previews->WithImagesLetGo([&] {
        result = ExportWithProgress(this, OpenSource(*File), positions, ExportDlg.FileName);
    });
    const QString folder =
        ExportDlg.FileName + QLatin1Char('/') + QString::fromStdString(result.Folder);
    TypeDetail->Add(QStringLiteral("-------------------"));
    TypeDetail->Add(QStringLiteral("Exported %1 files to %2").arg(result.FilesWritten).arg(folder));
    if (result.Cancelled) {
        TypeDetail->Add(QStringLiteral("The export was cancelled."));
    }
    QStringList errors;
    for (const std::string& error : result.Errors) {
        errors << QString::fromStdString(error);
        TypeDetail->Add(errors.constLast());
    }
    if (!errors.isEmpty()) {
        ErrorDisplay::Show(QStringLiteral("Not everything could be exported:\n") +
                           errors.join(QLatin1Char('\n')));
    }
}

void TIFFForm::CopyPictureClick() {
    if (PreviewImage->isVisible()) {
        CopyImageToClipboard(PreviewImage->ShownImage());
    }
}

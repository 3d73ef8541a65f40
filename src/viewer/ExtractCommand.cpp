/*
 * Extracts archive entries into a folder the user picks. Extract takes the selected rows and
 * ExtractAll takes each row of the listing; both pass through ExtractRows, which asks for the
 * folder, runs the extraction under a progress window and writes the outcome to the details pane.
 */
#include "viewer/ArchiveController.h"

#include "console/Extraction.h"
#include "platform/ErrorDisplay.h"
#include "platform/Memo.h"
#include "viewer/ArchivePanel.h"
#include "viewer/ProgressWindow.h"

#include <QFileInfo>

#include <numeric>

void ArchiveController::Extract() {
    const std::vector<std::size_t> rows = panel_->SelectedRows();
    if (rows.empty()) {
        ErrorDisplay::Show(QStringLiteral("Select the entries to extract."));
        return;
    }
    ExtractRows(rows);
}

void ArchiveController::ExtractAll() {
    // Without a listing the count is 0, and ExtractRows returns before it asks for a folder.
    std::vector<std::size_t> rows(panel_->Listing() == nullptr ? 0 : panel_->Listing()->Count());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    ExtractRows(rows);
}

void ArchiveController::ExtractRows(const std::vector<std::size_t>& rows) {
    const ArchiveListing* listing = panel_->Listing();
    if (listing == nullptr) {
        return;
    }
    folderDialog_.Title = QStringLiteral("Extract to Folder");
    folderDialog_.InitialDir = QFileInfo(QString::fromStdString(listing->Path())).absolutePath();
    const bool chosen = folderDialog_.Execute(&window_);
    // The dialog object is a member that outlives this call, so its title is set back before the
    // cancel check, whichever way the user answers.
    folderDialog_.Title = QStringLiteral("Open Folder");
    if (!chosen) {
        return;
    }
    const QString folder = folderDialog_.FileName;
    ProgressWindow progress(&window_, QStringLiteral("Extract"),
                            QStringLiteral("Extracting to ") + folder + QStringLiteral("..."));
    const ExtractionReport report =
        ExtractEntries(*listing, rows, folder, [&progress](std::size_t done, std::size_t total) {
            return progress.Report(done, total);
        });
    // Compares files written with rows asked for: 3 written of 5 rows reads "Extracted 3 of 5
    // files".
    QStringList lines{QStringLiteral("--Extracted--"),
                      QStringLiteral("Extracted %1 of %2 files to %3")
                          .arg(report.Written)
                          .arg(rows.size())
                          .arg(folder)};
    if (report.Cancelled) {
        lines << QStringLiteral("The extraction was cancelled.");
    }
    for (const std::string& renamed : report.Renamed) {
        lines << QStringLiteral("Renamed: ") + QString::fromStdString(renamed);
    }
    QStringList errors;
    for (const std::string& error : report.Errors) {
        errors << QString::fromStdString(error);
    }
    // Errors go into the details as well as the message below, so they can still be read once that
    // is closed.
    lines << errors;
    details_.SetLines(lines);
    if (!errors.isEmpty()) {
        ErrorDisplay::Show(QStringLiteral("Not everything could be extracted:\n") +
                           errors.join(QLatin1Char('\n')));
    }
}

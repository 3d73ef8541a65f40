#include "viewer/MainForm.h"

#include "console/Extraction.h"
#include "platform/ErrorDisplay.h"
#include "viewer/ArchivePanel.h"
#include "viewer/ProgressWindow.h"
#include "viewer/StatusBar.h"

#include <QFileInfo>

#include <numeric>

void TIFFForm::ExtractClick() {
    const std::vector<std::size_t> rows = Archive->SelectedRows();
    if (rows.empty()) {
        ErrorDisplay::Show(QStringLiteral("Select the entries to extract."));
        return;
    }
    ExtractRows(rows);
}

void TIFFForm::ExtractAllClick() {
    std::vector<std::size_t> rows(Archive->Listing() == nullptr ? 0 : Archive->Listing()->Count());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    ExtractRows(rows);
}

void TIFFForm::ExtractRows(const std::vector<std::size_t>& rows) {
    const ArchiveListing* listing = Archive->Listing();
    if (listing == nullptr) {
        return;
    }
    FolderDlg.Title = QStringLiteral("Extract to Folder");
    FolderDlg.InitialDir = QFileInfo(QString::fromStdString(listing->Path())).absolutePath();
    const bool chosen = FolderDlg.Execute(this);
    FolderDlg.Title = QStringLiteral("Open Folder");
    if (!chosen) {
        return;
    }
    const QString folder = FolderDlg.FileName;
    ProgressWindow progress(this, QStringLiteral("Extract"),
                            QStringLiteral("Extracting to ") + folder + QStringLiteral("..."));
    const ExtractionReport report =
        ExtractEntries(*listing, rows, folder, [&progress](std::size_t done, std::size_t total) {
            return progress.Report(done, total);
        });
    QString text = QStringLiteral("Extracted %1 of %2 files to %3")
                       .arg(report.Written)
                       .arg(rows.size())
                       .arg(folder);
    if (report.Cancelled) {
        text += QStringLiteral(" (cancelled)");
    }
    QStringList details;
    for (const std::string& renamed : report.Renamed) {
        details << QStringLiteral("Renamed: ") + QString::fromStdString(renamed);
    }
    QStringList errors;
    for (const std::string& error : report.Errors) {
        errors << QString::fromStdString(error);
    }
    Status->ShowResult(text, folder, (details + errors).join(QLatin1Char('\n')));
    if (!errors.isEmpty()) {
        ErrorDisplay::Show(QStringLiteral("Not everything could be extracted:\n") +
                           errors.join(QLatin1Char('\n')));
    }
}

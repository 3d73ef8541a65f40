#include "viewer/CheckAction.h"

#include "platform/ErrorDisplay.h"
#include "platform/ListBox.h"
#include "viewer/ArchivePanel.h"
#include "viewer/CheckWindow.h"
#include "viewer/MainForm.h"
#include "viewer/OpenFile.h"
#include "viewer/ProgressWindow.h"

#include <QAction>
#include <QTableView>

#include <algorithm>

namespace {

// The archive or folder listed, else the file open (an archive entry's archive), else nothing.
QString PathToCheck(const TIFFForm& form) {
    if (const ArchiveListing* listing = form.Archive->Listing()) {
        return QString::fromStdString(listing->Path());
    }
    return QString::fromStdString(form.Opened().Span().Path);
}

// Opens the finding's file and selects its chunk, when the file opens as an IFF file.
void OpenFinding(TIFFForm& form, const Finding& finding) {
    if (!form.OpenSpan(finding.Where) || !finding.Chunk) {
        return;
    }
    const std::vector<CIFFType>& table = form.Opened().Chunks();
    const auto found = std::find_if(table.begin(), table.end(), [&](const CIFFType& chunk) {
        return chunk.Offset == finding.Chunk->Offset;
    });
    if (found != table.end()) {
        form.TypeList->setCurrentRow(static_cast<int>(found - table.begin()) + 1);
    }
}

CheckWindow& WindowOf(TIFFForm& form) {
    auto* window = form.findChild<CheckWindow*>(QStringLiteral("CheckWindow"));
    if (window == nullptr) {
        window = new CheckWindow(&form);
        window->OnOpen = [&form](const Finding& finding) { OpenFinding(form, finding); };
    }
    return *window;
}

} // namespace

void CheckClick(TIFFForm& form) {
    const QString path = PathToCheck(form);
    if (path.isEmpty()) {
        ErrorDisplay::Show(QStringLiteral("Open a file, an archive or a folder to check."));
        return;
    }
    ProgressWindow progress(&form, QStringLiteral("Check"),
                            QStringLiteral("Checking ") + path + QStringLiteral("..."));
    CheckReport report = CheckPath(path.toStdString(), [&progress](const CheckProgress& at) {
        return progress.Report(at.Done, at.Total);
    });
    CheckWindow& window = WindowOf(form);
    window.ShowReport(std::move(report), path);
    window.show();
    window.raise();
    window.activateWindow();
}

void AddCheckCommand(TIFFForm& form) {
    auto* check = new QAction(QStringLiteral("Check..."), &form);
    check->setObjectName(QStringLiteral("CheckAction"));
    check->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    check->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(check, &QAction::triggered, &form,
                     [&form] { ErrorDisplay::RunHandler([&form] { CheckClick(form); }); });
    form.addAction(check);
    for (QWidget* list :
         {static_cast<QWidget*>(form.TypeList), static_cast<QWidget*>(form.Archive->Entries)}) {
        list->addAction(check);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

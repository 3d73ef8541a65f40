/*
 * Adds a command that checks whatever is open and shows the findings in a window, from which a
 * finding can be opened in the main form. AddCheckCommand ties the action to CheckClick, which
 * picks the path, runs the check under a progress window and passes the report to the form's
 * CheckWindow. The form and the file state are captured by reference, so both must outlive the
 * action and that window.
 */
#include "viewer/CheckAction.h"

#include "platform/ErrorDisplay.h"
#include "platform/ListBox.h"
#include "viewer/ArchivePanel.h"
#include "viewer/CheckWindow.h"
#include "viewer/MainForm.h"
#include "viewer/OpenFile.h"
#include "viewer/ProgressWindow.h"
#include "viewer/ViewerState.h"

#include <QAction>
#include <QTableView>

#include <algorithm>

namespace {

// The archive or folder listed, else the file open (an archive entry's archive), else nothing.
QString PathToCheck(const TIFFForm& form, const OpenFileState& file) {
    if (const ArchiveListing* listing = form.Archive->Listing()) {
        return QString::fromStdString(listing->Path());
    }
    return QString::fromStdString(file.CurrentFile.Path);
}

// Opens the finding's file and selects its chunk, when the file opens as an IFF file.
void OpenFinding(TIFFForm& form, const OpenFileState& file, const Finding& finding) {
    // A finding without a chunk still opens its file but selects nothing.
    if (!form.OpenSpan(finding.Where) || !finding.Chunk) {
        return;
    }
    const auto& table = file.ChunkTable;
    // The chunk is looked up by its offset in the table as it stands after opening.
    const auto found = std::find_if(table.begin(), table.end(), [&](const CIFFType& chunk) {
        return chunk.Offset == finding.Chunk->Offset;
    });
    if (found != table.end()) {
        // The list has one row ahead of the chunks, so table position 0 is list row 1.
        form.TypeList->setCurrentRow(static_cast<int>(found - table.begin()) + 1);
    }
}

// One window serves the form: it is found again by object name, and OnOpen is set only when it is
// created.
CheckWindow& WindowOf(TIFFForm& form, const OpenFileState& file) {
    auto* window = form.findChild<CheckWindow*>(QStringLiteral("CheckWindow"));
    if (window == nullptr) {
        window = new CheckWindow(&form);
        window->OnOpen = [&form, &file](const Finding& finding) {
            OpenFinding(form, file, finding);
        };
    }
    return *window;
}

} // namespace

void CheckClick(TIFFForm& form, const OpenFileState& file) {
    const QString path = PathToCheck(form, file);
    if (path.isEmpty()) {
        ErrorDisplay::Show(QStringLiteral("Open a file, an archive or a folder to check."));
        return;
    }
    ProgressWindow progress(&form, QStringLiteral("Check"),
                            QStringLiteral("Checking ") + path + QStringLiteral("..."));
    CheckReport report = CheckPath(path.toStdString(), [&progress](const CheckProgress& at) {
        // The result of Report goes back to CheckPath as the callback's answer.
        return progress.Report(at.Done, at.Total);
    });
    CheckWindow& window = WindowOf(form, file);
    window.ShowReport(std::move(report), path);
    window.show();
    // A window left open from an earlier check may lie behind others, so it is brought to the
    // front.
    window.raise();
    window.activateWindow();
}

void AddCheckCommand(TIFFForm& form, const OpenFileState& file) {
    auto* check = new QAction(QStringLiteral("Check..."), &form);
    check->setObjectName(QStringLiteral("CheckAction"));
    check->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    check->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(check, &QAction::triggered, &form, [&form, &file] {
        ErrorDisplay::RunHandler([&form, &file] { CheckClick(form, file); });
    });
    form.addAction(check);
    // The casts give both lists one type, which the braced list needs. The same action serves the
    // shortcut and both context menus, and both lists must exist by now.
    for (QWidget* list :
         {static_cast<QWidget*>(form.TypeList), static_cast<QWidget*>(form.Archive->Entries)}) {
        list->addAction(check);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

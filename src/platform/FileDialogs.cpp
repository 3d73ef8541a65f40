/*
 * Runs one modal dialog for opening, saving or choosing a folder, with the kind fixed at
 * construction. Execute first offers the request to the scripted responder and builds a Qt dialog
 * only when none is set. Either way an accepted path ends up in FileName, and a cancelled dialog
 * leaves FileName as it was.
 */
#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace {

FileDialogScript::Responder& CurrentResponder() {
    static FileDialogScript::Responder responder;
    return responder;
}

QList<QUrl> Places() {
    QList<QUrl> places;
    for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                                QStandardPaths::DocumentsLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // Locations the platform doesn't define, or whose folder is missing, are left out; the
        // root is added in any case.
        if (!path.isEmpty() && QDir(path).exists()) {
            places << QUrl::fromLocalFile(path);
        }
    }
    places << QUrl::fromLocalFile(QDir::rootPath());
    return places;
}

} // namespace

void FileDialogScript::SetResponder(Responder responder) {
    CurrentResponder() = std::move(responder);
}

// Walks the parts in pairs, so a trailing name without a pattern is dropped. "Images|*.bmp;*.png"
// becomes "Images (*.bmp *.png)", while a name that already holds a parenthesis is taken as it is.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                        : parts[i] + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

bool FileDialog::Execute(QWidget* parent) {
    if (CurrentResponder()) {
        const auto answer = CurrentResponder()(DialogRequest{
            Title, Filter, kind_ == Kind::Save, InitialDir, FileName, kind_ == Kind::Folder});
        if (answer) {
            FileName = *answer;
        }
        return answer.has_value();
    }
    QFileDialog dialog(parent, Title);
    dialog.setNameFilter(QtFilter(Filter));
    dialog.setSidebarUrls(Places());
    // The sidebar belongs to Qt's own dialog, so the platform's native one is turned off.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (kind_) {
    case Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(DefaultExt.startsWith('.') ? DefaultExt.mid(1) : DefaultExt);
        break;
    case Kind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!InitialDir.isEmpty()) {
        dialog.setDirectory(InitialDir);
    }
    // Selected after the folder is set, so that a bare name is looked up there.
    if (!FileName.isEmpty()) {
        dialog.selectFile(FileName);
    }
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

#include "viewer/ReloadBar.h"

#include "platform/ListBox.h"
#include "viewer/MainForm.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ReloadBar::ReloadBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ReloadBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    Message = new QLabel(this);
    Message->setForegroundRole(QPalette::ToolTipText);
    Reload = new QPushButton(QStringLiteral("Reload"), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(Message, 1);
    layout->addWidget(Reload);
    hide();
}

void ReloadBar::ShowChanged(const QString& fileName) {
    Message->setText(QStringLiteral("%1 has changed on disk.").arg(QFileInfo(fileName).fileName()));
    show();
}

void TIFFForm::WatchOpenFile() {
    if (!OpenFileWatcher->files().isEmpty()) {
        OpenFileWatcher->removePaths(OpenFileWatcher->files());
    }
    // An archive entry changes with its archive.
    OpenFileWatcher->addPath(QString::fromStdString(State.CurrentFile.Path));
    FileChangedBar->hide();
}

void TIFFForm::OpenFileChanged(const QString& path) {
    // A notice about the file open before this one comes too late to matter.
    if (path != QString::fromStdString(State.CurrentFile.Path)) {
        return;
    }
    FileChangedBar->ShowChanged(path);
    // A file saved by replacing it is watched no more; the new one is watched from now on.
    if (OpenFileWatcher->files().isEmpty() && QFileInfo::exists(path)) {
        OpenFileWatcher->addPath(path);
    }
}

void TIFFForm::ReloadClick() {
    const int row = TypeList->currentRow();
    if (!State.CurrentFile.Entry.empty()) {
        ReloadArchiveEntry();
    } else {
        OpenFile(QString::fromStdString(State.CurrentFileName));
    }
    if (row >= 0 && row < TypeList->count()) {
        TypeList->setCurrentRow(row);
    }
}

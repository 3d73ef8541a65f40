#include "viewer/ReloadBar.h"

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
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { FileChanged(path); });
    hide();
}

void ReloadBar::ShowChanged(const QString& fileName) {
    // A file moved away or removed leaves nothing at its path; one saved over is there anew.
    const QString text = QFileInfo::exists(fileName) ? QStringLiteral("%1 has changed on disk.")
                                                     : QStringLiteral("%1 was deleted or renamed.");
    Message->setText(text.arg(QFileInfo(fileName).fileName()));
    show();
}

void ReloadBar::Watch(const QString& path) {
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    watched_ = path;
    if (!path.isEmpty()) {
        watcher_->addPath(path);
    }
    hide();
}

void ReloadBar::FileChanged(const QString& path) {
    // A notice about the file open before this one comes too late to matter.
    if (path != watched_) {
        return;
    }
    ShowChanged(path);
    // A file saved by replacing it is watched no more; the new one is watched from now on.
    if (watcher_->files().isEmpty() && QFileInfo::exists(path)) {
        watcher_->addPath(path);
    }
}

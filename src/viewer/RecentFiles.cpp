/*
 * Keeps a bounded list of absolute paths, newest first, moves it to and from the settings and
 * turns it into menu entries. Add and Load keep it within Capacity and free of repeats, so Save
 * can write it unchanged.
 */
#include "viewer/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const QString RecentKey = QStringLiteral("recent/files");

} // namespace

void RecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removed before it is prepended: adding C to A, B, C gives C, A, B.
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    if (paths_.size() > Capacity) {
        paths_.resize(Capacity);
    }
}

void RecentFiles::Load(const QSettings& settings) {
    paths_.clear();
    const QVariant saved = settings.value(RecentKey);
    // A single string counts too, since QSettings may read a one-entry list back as one.
    if (saved.typeId() != QMetaType::QStringList && saved.typeId() != QMetaType::QString) {
        return;
    }
    for (const QString& path : saved.toStringList()) {
        if (paths_.size() == Capacity) {
            break;
        }
        // Skipped paths take no place towards Capacity.
        if (QDir::isAbsolutePath(path) && !paths_.contains(path)) {
            paths_.append(path);
        }
    }
}

void RecentFiles::Save(QSettings& settings) const {
    settings.setValue(RecentKey, paths_);
}

void FillRecentMenu(QMenu& menu, const QStringList& paths,
                    const std::function<void(const QString&)>& open) {
    menu.clear();
    if (paths.isEmpty()) {
        menu.addAction(QStringLiteral("No recent files"))->setEnabled(false);
        return;
    }
    for (const QString& path : paths) {
        // A "&" in a name is shown, not taken as a keyboard accelerator.
        QString caption = QDir::toNativeSeparators(path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu.addAction(caption);
        if (!QFileInfo::exists(path)) {
            entry->setEnabled(false);
            entry->setToolTip(QStringLiteral("Not found"));
        }
        // Captured by value, because the click comes after this function and its references are
        // gone.
        QObject::connect(entry, &QAction::triggered, &menu, [open, path] { open(path); });
    }
}

#pragma once

#include <QStringList>

#include <functional>

class QMenu;
class QSettings;

// The files, archives and folders opened last, newest first.
class RecentFiles {
public:
    static constexpr qsizetype Capacity = 10;

    // Puts the path first, as an absolute path; one already listed moves up instead of
    // repeating, and the oldest beyond Capacity drops off.
    void Add(const QString& path);
    [[nodiscard]] const QStringList& Paths() const { return paths_; }

    // Whatever the settings hold (a damaged file may hold anything) becomes at most Capacity
    // distinct absolute paths.
    void Load(const QSettings& settings);
    void Save(QSettings& settings) const;

private:
    QStringList paths_;
};

// Refills the menu with one entry per path, each showing its path; a path that no longer
// exists is greyed out. Choosing an entry runs `open` with its path.
void FillRecentMenu(QMenu& menu, const QStringList& paths,
                    const std::function<void(const QString&)>& open);

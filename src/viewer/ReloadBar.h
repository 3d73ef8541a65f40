#pragma once

#include <QFrame>

class QFileSystemWatcher;
class QLabel;
class QPushButton;

// A bar saying the open file has changed on disk, with a button to read it again. Hidden
// until a change of the file it watches is seen; while shown it takes a row of its own above
// the body.
class ReloadBar : public QFrame {
    Q_OBJECT
public:
    explicit ReloadBar(QWidget* parent);

    // Watches this file from now on, and no other (none for an empty path); the bar hides.
    void Watch(const QString& path);
    // Says the file changed, or that it is gone from its path.
    void ShowChanged(const QString& fileName);

    QLabel* Message = nullptr;
    QPushButton* Reload = nullptr;

private:
    void FileChanged(const QString& path);

    QFileSystemWatcher* watcher_ = nullptr;
    QString watched_;
};

#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A bar saying the open file has changed on disk, with a button to read it again. Hidden
// until a change is seen; while shown it takes a row of its own above the body.
class ReloadBar : public QFrame {
    Q_OBJECT
public:
    explicit ReloadBar(QWidget* parent);

    void ShowChanged(const QString& fileName);

    QLabel* Message = nullptr;
    QPushButton* Reload = nullptr;
};

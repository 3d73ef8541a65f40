#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long command of the window, which runs on the GUI thread and reports as
// it goes: nothing for the first ShowAfterMs, then a window-modal dialog with a bar and
// Cancel. While the dialog is up, a report lets it paint and take a click on Cancel; nothing
// else of the window takes input meanwhile.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, QString title, QString label);
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    ~ProgressWindow();

    // `done` of `total` steps (a total of 0: not known yet); false once Cancel was pressed.
    bool Report(std::size_t done, std::size_t total);

    // How long a command runs before its progress shows; tests make it 0.
    static inline int ShowAfterMs = 500;

private:
    void Update(std::size_t done, std::size_t total);

    QWidget* parent_;
    QString title_;
    QString label_;
    QElapsedTimer started_;
    QElapsedTimer lastUpdate_;
    std::unique_ptr<QProgressDialog> dialog_;
};

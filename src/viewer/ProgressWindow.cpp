/*
 * Delays a Cancel dialog for a long job and limits how often it is refreshed. The clock starts at
 * construction, and each Report either returns early, creates the dialog or updates it. The caller
 * must stop when Report returns false, since nothing here interrupts the work.
 */
#include "viewer/ProgressWindow.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace {

// Often enough to look smooth, rarely enough that handling events costs nothing noticeable.
constexpr int UpdateEveryMs = 40;

int Steps(std::size_t count) {
    return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, QString title, QString label)
    : parent_(parent), title_(std::move(title)), label_(std::move(label)) {
    started_.start();
}

// Defined here because unique_ptr needs the complete QProgressDialog to delete it.
ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::Report(std::size_t done, std::size_t total) {
    if (!dialog_) {
        if (started_.elapsed() < ShowAfterMs) {
            return true;
        }
        dialog_ =
            std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0, 0, parent_);
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::WindowModal);
        // Otherwise reaching the maximum would reset and hide the dialog.
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        Update(done, total);
    } else if (lastUpdate_.elapsed() >= UpdateEveryMs) {
        Update(done, total);
    }
    return !dialog_->wasCanceled();
}

void ProgressWindow::Update(std::size_t done, std::size_t total) {
    // A total of 0 makes the range 0 to 0, which Qt draws as a busy bar.
    dialog_->setMaximum(Steps(total));
    dialog_->setValue(total == 0 ? 0 : Steps(done));
    QCoreApplication::processEvents();
    lastUpdate_.start();
}

#pragma once

#include "viewer/MainForm.h"
#include "viewer/ViewerState.h"

#include <QStringList>

#include <memory>
#include <vector>

// The viewer states of a run's windows, each as if its window had been started alone: one for
// each file given, or one for the empty window when none is. Made before the application and
// released after its loop.
std::vector<std::unique_ptr<ViewerState>> NewViewerStates(const QStringList& files);

// The windows of one run, a window for each state, the first file opened in the first window
// and so on. Each later window stands a little below and right of the one before, so none
// hides another; the run ends when the last one is closed.
class ViewerWindows {
public:
    ViewerWindows(const std::vector<std::unique_ptr<ViewerState>>& states, QStringList files);

    // Shows every window and opens its file; an error is shown and the other files still open.
    void ShowAndOpen();
    [[nodiscard]] const std::vector<std::unique_ptr<TIFFForm>>& Forms() const { return forms_; }

private:
    QStringList files_;
    std::vector<std::unique_ptr<TIFFForm>> forms_;
};

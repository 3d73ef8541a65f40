/*
 * Builds one viewer state per requested file, then one window on each state, and later shows the
 * windows and opens the files, matching form and file by index.
 */
#include "viewer/ViewerWindows.h"

#include "platform/ErrorDisplay.h"

#include <algorithm>

namespace {

// How far each window stands from the one before.
const QPoint CascadeStep(24, 24);

} // namespace

std::vector<std::unique_ptr<ViewerState>> NewViewerStates(const QStringList& files) {
    std::vector<std::unique_ptr<ViewerState>> states;
    // The template argument is needed: the literal is an int and the size a qsizetype, so std::max
    // could not deduce one type.
    const qsizetype count = std::max<qsizetype>(1, files.size());
    for (qsizetype i = 0; i < count; ++i) {
        states.push_back(std::make_unique<ViewerState>());
    }
    return states;
}

ViewerWindows::ViewerWindows(const std::vector<std::unique_ptr<ViewerState>>& states,
                             QStringList files)
    : files_(std::move(files)) {
    for (const auto& state : states) {
        forms_.push_back(std::make_unique<TIFFForm>(*state));
        // The count already includes the new form: the second window moves by (24, 24), the third
        // by (48, 48).
        if (forms_.size() > 1) {
            forms_.back()->move(forms_.front()->pos() +
                                CascadeStep * static_cast<int>(forms_.size() - 1));
        }
    }
}

void ViewerWindows::ShowAndOpen() {
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        forms_[i]->show();
        if (static_cast<qsizetype>(i) < files_.size()) {
            TIFFForm& form = *forms_[i];
            const QString& file = files_[static_cast<qsizetype>(i)];
            ErrorDisplay::RunHandler([&form, &file] { form.OpenFile(file); });
        }
    }
}

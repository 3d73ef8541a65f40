/*
 * Keeps three controls and a picture pane's view in step, in both directions. A user's change goes
 * through ApplyToPane, which builds a whole view from the controls and hands it to the pane; the
 * pane's OnViewChange callback leads back through FollowPane, which sets the controls from the
 * view. List positions carry the meaning both ways, so the items and the arrays behind them must
 * keep the same order.
 */
#include "platform/ZoomBar.h"

#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

constexpr int Spacing = 2;

// The backdrops in the order of their list.
constexpr std::array Backdrops = {Backdrop::Pane, Backdrop::Checkerboard, Backdrop::Black,
                                  Backdrop::White};

} // namespace

TZoomBar::TZoomBar(TImage& pane, QWidget* parent)
    : QWidget(parent), pane_(pane), zoom_(new QComboBox(this)), behind_(new QComboBox(this)),
      grid_(new QCheckBox(QStringLiteral("Grid"), this)) {
    for (const int factor : ZoomFactors) {
        zoom_->addItem(QStringLiteral("%1\u00d7").arg(factor), factor);
    }
    // Fit carries no factor as data and is recognised by its position alone, right after the
    // factors, so it must stay the last item.
    zoom_->addItem(QStringLiteral("Fit"));
    zoom_->setToolTip(QStringLiteral("Zoom (over the picture: Ctrl + wheel, Ctrl+=, Ctrl+-, "
                                     "Ctrl+0); Fit takes the largest that fits the pane"));
    // These names match Backdrops by position: Black is item 2, and Backdrops[2] is
    // Backdrop::Black.
    behind_->addItems({QStringLiteral("Pane"), QStringLiteral("Checkered"), QStringLiteral("Black"),
                       QStringLiteral("White")});
    behind_->setToolTip(QStringLiteral("What shows through transparent pixels"));
    // The bar has a fixed place: with a larger font the backdrop's names are cut short first.
    behind_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    behind_->setMinimumContentsLength(3);
    behind_->setSizePolicy(QSizePolicy::Expanding, behind_->sizePolicy().verticalPolicy());
    grid_->setToolTip(QStringLiteral("Lines between the pixels, from %1\u00d7 on").arg(GridZoom));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    layout->addWidget(zoom_);
    layout->addWidget(behind_);
    layout->addWidget(grid_);
    // The controls follow the pane from the start, so the first change sets them right.
    FollowPane();
    // QComboBox emits activated only for a user's choice, so FollowPane can set both lists without
    // setting off ApplyToPane.
    connect(zoom_, &QComboBox::activated, this, &TZoomBar::ApplyToPane);
    connect(behind_, &QComboBox::activated, this, &TZoomBar::ApplyToPane);
    connect(grid_, &QCheckBox::toggled, this, &TZoomBar::ApplyToPane);
    pane_.OnViewChange = [this] { FollowPane(); };
}

void TZoomBar::ApplyToPane() {
    // Works on a copy of the current view, so under Fit, whose item has no number, Zoom keeps the
    // value it had.
    PictureView view = pane_.View();
    view.Fit = zoom_->currentIndex() == static_cast<int>(ZoomFactors.size());
    if (!view.Fit) {
        view.Zoom = zoom_->currentData().toInt();
    }
    view.Behind = Backdrops.at(static_cast<std::size_t>(behind_->currentIndex()));
    view.Grid = grid_->isChecked();
    pane_.SetView(view);
}

void TZoomBar::FollowPane() {
    const PictureView& view = pane_.View();
    // Unlike activated, toggled also fires on setChecked; unblocked, it would send the view back
    // to the pane in the middle of following it.
    const QSignalBlocker quietGrid(grid_);
    zoom_->setCurrentIndex(view.Fit ? static_cast<int>(ZoomFactors.size())
                                    : zoom_->findData(view.Zoom));
    const auto* shown = std::find(Backdrops.begin(), Backdrops.end(), view.Behind);
    behind_->setCurrentIndex(static_cast<int>(shown - Backdrops.begin()));
    grid_->setChecked(view.Grid);
    // The grid is drawn only from GridZoom on.
    grid_->setEnabled(pane_.Factor() >= GridZoom);
}

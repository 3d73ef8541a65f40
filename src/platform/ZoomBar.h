#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class TImage;

// The picture pane's view in a few controls: the zoom factor (or Fit), the backdrop and the
// pixel grid. They set the pane's view and follow it when it changes otherwise (Ctrl + wheel,
// the zoom keys, Fit on a resize).
class TZoomBar : public QWidget {
    Q_OBJECT
public:
    TZoomBar(TImage& pane, QWidget* parent);

    [[nodiscard]] QComboBox* Zoom() const { return zoom_; }
    [[nodiscard]] QComboBox* Behind() const { return behind_; }
    [[nodiscard]] QCheckBox* Grid() const { return grid_; }

private:
    // The pane's view as the controls show it.
    void ApplyToPane();
    // The controls as the pane's view is.
    void FollowPane();

    TImage& pane_;
    QComboBox* zoom_;
    QComboBox* behind_;
    QCheckBox* grid_;
};

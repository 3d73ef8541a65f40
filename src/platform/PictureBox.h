#pragma once

#include "graphics/AlphaBitmap.h"
#include "graphics/Bitmap.h"
#include "platform/PictureView.h"

#include <QImage>
#include <QPoint>
#include <QScrollArea>

#include <functional>
#include <optional>

class QLabel;
class QTimer;

// The preview picture: shows its own copy of a bitmap in the middle of the pane, inside a
// scroll area so a large picture can be scrolled (scroll bars, or dragging with the middle
// button). When Transparent is on, pixels of the picture's transparent colour let the
// backdrop show through; a picture with an opacity per pixel always does. The screen image
// is made from the picture when it is first painted (or asked for) after a change, so a
// picture is converted once however many settings it takes; zooming paints that one image
// larger, whole screen pixels per picture pixel, never smoothed.
class TImage : public QScrollArea {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture takes a copy: size, pixels and transparent colour.
    void Assign(const TBitmap& bitmap);
    // A picture with an opacity per pixel; Picture() is then its colours.
    void AssignWithAlpha(AlphaBitmap picture);
    // An empty picture.
    void Clear();
    [[nodiscard]] const TBitmap& Picture() const { return picture_; }
    // The picture with its opacities, or null for a picture with a transparent colour.
    [[nodiscard]] const AlphaBitmap* AlphaPicture() const;
    // Writable access for previews that paint the picture in place; call Refresh() after.
    TBitmap& EditPicture();
    // The picture changed in place: it is shown anew.
    void Refresh();

    void SetTransparentColor(TColor color);
    void SetTransparent(bool transparent);
    [[nodiscard]] bool Transparent() const { return transparent_; }

    // Zoom, backdrop and grid; they stay whatever picture is shown.
    [[nodiscard]] const PictureView& View() const { return view_; }
    void SetView(const PictureView& view);
    // The factor the picture is shown at now: the zoom, or with Fit the one that fits.
    [[nodiscard]] int Factor() const { return factor_; }
    // One step up or down the zoom factors, and back to 1x (Ctrl+=, Ctrl+-, Ctrl+0).
    void ZoomIn();
    void ZoomOut();
    void ZoomToActualSize();
    // The view or the factor changed (a control showing them follows).
    std::function<void()> OnViewChange;

    // The image shown, as Qt sees it (transparent pixels with alpha 0), made now if the
    // picture changed since it was last made; always at the picture's own size.
    [[nodiscard]] QImage ShownImage() const;
    // Lets go of the screen image before a large decode; the next paint makes it again.
    void ReleaseShownImage();
    // How many times a screen image has been made from the picture.
    [[nodiscard]] int Conversions() const { return conversions_; }

    [[nodiscard]] QString HintText() const { return hint_; }
    void SetHintText(const QString& text) { hint_ = text; }

    // A short text in the top-right corner of the pane, in a row of its own above the
    // picture; empty hides it and gives the row back.
    void SetCornerText(const QString& text);
    [[nodiscard]] QLabel* CornerLabel() const { return corner_; }
    // A line in the middle of the pane saying why there is no picture; empty hides it.
    void SetNotice(const QString& text);
    [[nodiscard]] QLabel* NoticeLabel() const { return notice_; }

    // The picture widget itself, the picture drawn at Factor() in it.
    [[nodiscard]] QWidget* Canvas() const { return canvas_; }
    // Where the top-left corner of pixel (x, y) of the picture is on the screen.
    [[nodiscard]] QPoint ScreenPoint(int x, int y) const;

    // Mouse moves over the pane, in the picture's own coordinates (the pixel under the mouse,
    // whatever the zoom).
    std::function<void(int x, int y)> OnMouseMove;
    // The mouse left the picture.
    std::function<void()> OnMouseLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The view at a zoom factor, Fit off.
    [[nodiscard]] PictureView AtZoom(int factor) const;
    // Takes the view, keeping the picture point at `anchor` (in the viewport) where it is.
    void ChangeView(const PictureView& view, QPoint anchor);
    // Sizes the canvas for the picture at the factor the view asks for now.
    void Layout();
    void Scroll(QPoint by);
    // Scrolls so that `position` of the canvas is the viewport's top-left corner.
    void ScrollTo(QPoint position);
    void ApplyScrollTarget();
    void PlaceCornerLabel();
    // Ctrl + wheel zooms about the mouse; true when the event was used so.
    bool ZoomByWheel(const QWheelEvent& event);
    // Middle-button dragging moves the picture with the mouse; true while it does.
    bool DragByMiddleButton(const QMouseEvent& event);

    TBitmap picture_;
    std::optional<AlphaBitmap> alphaPicture_;
    bool transparent_ = false;
    PictureView view_;
    int factor_ = 1;
    QString hint_;
    // Made from the picture on demand; null while the picture has changed since.
    mutable QImage shown_;
    mutable int conversions_ = 0;
    QWidget* canvas_;
    QLabel* corner_;
    QLabel* notice_;
    std::optional<QPoint> scrollTarget_;
    QTimer* scrollSettled_;
    std::optional<QPoint> dragFrom_;
    int wheelTurn_ = 0; // wheel turn not yet a whole notch
};

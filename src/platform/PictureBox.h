#pragma once

#include "graphics/Bitmap.h"

#include <QImage>
#include <QScrollArea>

#include <functional>

// The preview picture: shows its own copy of a bitmap at the bitmap's size (auto-size), from
// the top-left corner, inside a scroll area so a large picture can be scrolled. When
// Transparent is on, pixels of the picture's transparent colour let the pane's colour show
// through. The screen image is made from the picture when it is first painted (or asked for)
// after a change, so a picture is converted once however many settings it takes.
class TImage : public QScrollArea {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture takes a copy: size, pixels and transparent colour.
    void Assign(const TBitmap& bitmap);
    // An empty picture.
    void Clear();
    [[nodiscard]] const TBitmap& Picture() const { return picture_; }
    // Writable access for previews that paint the picture in place; call Refresh() after.
    TBitmap& EditPicture() { return picture_; }
    // The picture changed in place: it is shown anew.
    void Refresh();

    void SetTransparentColor(TColor color);
    void SetTransparent(bool transparent);
    [[nodiscard]] bool Transparent() const { return transparent_; }

    // The image shown, as Qt sees it (transparent pixels with alpha 0), made now if the
    // picture changed since it was last made.
    [[nodiscard]] QImage ShownImage() const;
    // Lets go of the screen image before a large decode; the next paint makes it again.
    void ReleaseShownImage();
    // How many times a screen image has been made from the picture.
    [[nodiscard]] int Conversions() const { return conversions_; }

    [[nodiscard]] QString HintText() const { return hint_; }
    void SetHintText(const QString& text) { hint_ = text; }

    // The picture widget itself; mouse positions are relative to it.
    [[nodiscard]] QWidget* Canvas() const;

    // Mouse moves over the picture, in the picture's own coordinates.
    std::function<void(int x, int y)> OnMouseMove;
    // The mouse left the picture.
    std::function<void()> OnMouseLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBitmap picture_;
    bool transparent_ = false;
    QString hint_;
    // Made from the picture on demand; null while the picture has changed since.
    mutable QImage shown_;
    mutable int conversions_ = 0;
    QWidget* canvas_;
};

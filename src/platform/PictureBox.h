#pragma once

#include "graphics/Bitmap.h"

#include <QImage>
#include <QScrollArea>

#include <functional>

class QLabel;

// The preview picture: shows its own copy of a bitmap at the bitmap's size (auto-size),
// inside a scroll area so a large picture can be scrolled. When Transparent is on, pixels of
// the picture's transparent colour let the panel behind show through.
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
    void Refresh();

    void SetTransparentColor(TColor color);
    void SetTransparent(bool transparent);
    [[nodiscard]] bool Transparent() const { return transparent_; }

    // The image shown, as Qt sees it (transparent pixels with alpha 0).
    [[nodiscard]] QImage ShownImage() const;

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
    QLabel* canvas_;
};

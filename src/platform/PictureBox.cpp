#include "platform/PictureBox.h"

#include "imageio/BitmapAdaptor.h"
#include "platform/ErrorDisplay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

TImage::TImage(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Moves are tracked over the whole pane, also beyond the picture's edges.
    canvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    setWidget(canvas_);
    // The pane's own colour shows where the picture is transparent.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    Refresh();
}

QWidget* TImage::Canvas() const {
    return canvas_;
}

void TImage::Assign(const TBitmap& bitmap) {
    picture_.Assign(bitmap);
    Refresh();
}

void TImage::Clear() {
    picture_ = TBitmap();
    Refresh();
}

void TImage::SetTransparentColor(TColor color) {
    picture_.TransparentColor = color;
    Refresh();
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Refresh();
}

void TImage::Refresh() {
    // The old pixmap goes first, so a large picture is never held three times over.
    canvas_->setPixmap(QPixmap());
    canvas_->setPixmap(QPixmap::fromImage(ToQImage(picture_, transparent_)));
    canvas_->resize(picture_.Width(), picture_.Height());
}

QImage TImage::ShownImage() const {
    return ToQImage(picture_, transparent_);
}

bool TImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::MouseMove && OnMouseMove) {
        const QPoint position =
            static_cast<QMouseEvent*>(event)->position().toPoint() - canvas_->pos();
        ErrorDisplay::RunHandler([&] { OnMouseMove(position.x(), position.y()); });
    } else if (watched == viewport() && event->type() == QEvent::Leave && OnMouseLeave) {
        ErrorDisplay::RunHandler([&] { OnMouseLeave(); });
    }
    return QScrollArea::eventFilter(watched, event);
}

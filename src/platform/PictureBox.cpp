#include "platform/PictureBox.h"

#include "imageio/BitmapAdaptor.h"
#include "platform/ErrorDisplay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Paints the pane's screen image where the window asks, over the pane's colour (the scroll
// area has it fill its background), which shows behind transparent pixels.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(const TImage& pane) : pane_(pane) {
        // Moves are tracked over the whole pane, also beyond the picture's edges.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QImage image = pane_.ShownImage();
        if (image.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }

private:
    const TImage& pane_;
};

} // namespace

TImage::TImage(QWidget* parent) : QScrollArea(parent), canvas_(new PictureCanvas(*this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    // The old screen image goes at once, so a large picture is never held twice for the screen.
    ReleaseShownImage();
    canvas_->resize(picture_.Width(), picture_.Height());
    canvas_->update();
}

QImage TImage::ShownImage() const {
    if (shown_.isNull() && !picture_.Empty()) {
        shown_ = ToQImage(picture_, transparent_);
        ++conversions_;
    }
    return shown_;
}

void TImage::ReleaseShownImage() {
    shown_ = QImage();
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

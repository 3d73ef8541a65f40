#include "platform/PictureBox.h"

#include "imageio/BitmapAdaptor.h"
#include "platform/ErrorDisplay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int CheckSize = 8;
const QColor LightCheck(0x99, 0x99, 0x99);
const QColor DarkCheck(0x66, 0x66, 0x66);
// Half see-through, so the lines show on light and dark pixels alike.
const QColor GridColour(128, 128, 128, 160);
constexpr int WheelNotch = 120;
constexpr int CornerMargin = 2;

// Two checks by two, repeated by the brush from the canvas's corner.
QBrush CheckerBrush() {
    QImage tile(2 * CheckSize, 2 * CheckSize, QImage::Format_RGB32);
    tile.fill(LightCheck);
    QPainter painter(&tile);
    painter.fillRect(CheckSize, 0, CheckSize, CheckSize, DarkCheck);
    painter.fillRect(0, CheckSize, CheckSize, CheckSize, DarkCheck);
    return QBrush(tile);
}

// Fills `area` with what shows behind transparent pixels; the pane's own colour is already
// there.
void PaintBackdrop(QPainter& painter, const QRect& area, Backdrop backdrop) {
    switch (backdrop) {
    case Backdrop::Pane:
        return;
    case Backdrop::Checkerboard:
        painter.fillRect(area, CheckerBrush());
        return;
    case Backdrop::Black:
        painter.fillRect(area, Qt::black);
        return;
    case Backdrop::White:
        painter.fillRect(area, Qt::white);
        return;
    }
}

// A line along the top and left edge of every picture pixel of `pixels`, drawn at `factor`.
void PaintGrid(QPainter& painter, const QRect& pixels, int factor) {
    const QRect area(pixels.topLeft() * factor, pixels.size() * factor);
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        painter.fillRect(x * factor, area.top(), 1, area.height(), GridColour);
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        painter.fillRect(area.left(), y * factor, area.width(), 1, GridColour);
    }
}

// Paints the pane's screen image where the window asks, at the pane's factor: the backdrop
// where the picture is, then the picture pixels that cover the asked area, each a square of
// factor x factor screen pixels, then the grid.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(const TImage& pane) : pane_(pane) {
        // Moves are tracked over the whole pane, also beyond the picture's edges.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QImage image = pane_.ShownImage();
        const QRect area = event->rect() & rect();
        if (image.isNull() || area.isEmpty()) {
            return;
        }
        QPainter painter(this);
        if (image.hasAlphaChannel()) {
            PaintBackdrop(painter, area, pane_.View().Behind);
        }
        const int factor = pane_.Factor();
        const QRect pixels = QRect(QPoint(area.left() / factor, area.top() / factor),
                                   QPoint(area.right() / factor, area.bottom() / factor)) &
                             image.rect();
        painter.drawImage(QRect(pixels.topLeft() * factor, pixels.size() * factor), image, pixels);
        if (pane_.View().Grid && factor >= GridZoom) {
            PaintGrid(painter, pixels, factor);
        }
    }

private:
    const TImage& pane_;
};

// Rounds down, also below 0, so a point left of the picture is never taken for its first pixel.
int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// The largest factor, not above `factor`, at which a side still makes a widget.
int WithinWidgetSize(int factor, int width, int height) {
    const std::int64_t side = std::max({width, height, 1});
    while (factor > 1 && side * factor > QWIDGETSIZE_MAX) {
        factor = PreviousZoom(factor);
    }
    return factor;
}

} // namespace

TImage::TImage(QWidget* parent)
    : QScrollArea(parent), canvas_(new PictureCanvas(*this)), corner_(new QLabel(this)),
      notice_(new QLabel(viewport())), scrollSettled_(new QTimer(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    setWidget(canvas_);
    // The pane's own colour shows where the picture is transparent.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    corner_->setBackgroundRole(QPalette::ToolTipBase);
    corner_->setForegroundRole(QPalette::ToolTipText);
    corner_->setAutoFillBackground(true);
    corner_->setMargin(1);
    corner_->hide();
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->hide();
    scrollSettled_->setSingleShot(true);
    scrollSettled_->setInterval(0);
    connect(scrollSettled_, &QTimer::timeout, this, [this] { scrollTarget_.reset(); });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, this, &TImage::ApplyScrollTarget);
    }
    const auto shortcut = [this](const QKeySequence& keys, void (TImage::*zoom)()) {
        auto* key = new QShortcut(keys, this);
        // Only over the picture: with the mouse on it or the keyboard in it.
        connect(key, &QShortcut::activated, this, [this, zoom] {
            if (underMouse() || hasFocus()) {
                (this->*zoom)();
            }
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TImage::ZoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TImage::ZoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TImage::ZoomOut);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &TImage::ZoomToActualSize);
    Refresh();
}

void TImage::Assign(const TBitmap& bitmap) {
    alphaPicture_.reset();
    picture_.Assign(bitmap);
    Refresh();
}

void TImage::AssignWithAlpha(AlphaBitmap picture) {
    alphaPicture_ = std::move(picture);
    picture_.Assign(alphaPicture_->Color());
    Refresh();
}

void TImage::Clear() {
    alphaPicture_.reset();
    picture_ = TBitmap();
    Refresh();
}

const AlphaBitmap* TImage::AlphaPicture() const {
    return alphaPicture_ ? &*alphaPicture_ : nullptr;
}

TBitmap& TImage::EditPicture() {
    alphaPicture_.reset();
    return picture_;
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
    Layout();
    canvas_->update();
}

QImage TImage::ShownImage() const {
    if (shown_.isNull() && !picture_.Empty()) {
        shown_ = alphaPicture_ ? ToQImage(*alphaPicture_) : ToQImage(picture_, transparent_);
        ++conversions_;
    }
    return shown_;
}

void TImage::ReleaseShownImage() {
    shown_ = QImage();
}

void TImage::SetView(const PictureView& view) {
    // The picture is shown from its top-left corner; so it grows and shrinks from there.
    ChangeView(view, QPoint(0, 0));
}

PictureView TImage::AtZoom(int factor) const {
    PictureView view = view_;
    view.Fit = false;
    view.Zoom = factor;
    return view;
}

void TImage::ZoomIn() {
    SetView(AtZoom(NextZoom(factor_)));
}

void TImage::ZoomOut() {
    SetView(AtZoom(PreviousZoom(factor_)));
}

void TImage::ZoomToActualSize() {
    SetView(AtZoom(1));
}

void TImage::ChangeView(const PictureView& view, QPoint anchor) {
    const int before = factor_;
    const QPointF under = QPointF(anchor - canvas_->pos()) / before;
    const bool changed = view != view_;
    view_ = view;
    Layout();
    if (factor_ != before) {
        ScrollTo((under * factor_).toPoint() - anchor);
    } else if (changed) {
        canvas_->update();
        if (OnViewChange) {
            OnViewChange();
        }
    }
}

void TImage::Layout() {
    const int wanted = view_.Fit
                           ? FitZoom(picture_.Width(), picture_.Height(),
                                     maximumViewportSize().width(), maximumViewportSize().height())
                           : std::clamp(view_.Zoom, 1, MaxZoom);
    const int factor = WithinWidgetSize(wanted, picture_.Width(), picture_.Height());
    const bool changed = factor != factor_;
    factor_ = factor;
    canvas_->resize(picture_.Width() * factor_, picture_.Height() * factor_);
    if (changed) {
        canvas_->update();
        if (OnViewChange) {
            OnViewChange();
        }
    }
}

void TImage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    PlaceCornerLabel();
    if (view_.Fit) {
        Layout();
    }
}

QPoint TImage::ScreenPoint(int x, int y) const {
    return canvas_->mapToGlobal(QPoint(x, y) * factor_);
}

void TImage::ScrollTo(QPoint position) {
    scrollTarget_ = position;
    ApplyScrollTarget();
    // Scroll bars that come or go with the new size set their ranges a moment later; the
    // target holds until then.
    scrollSettled_->start();
}

void TImage::ApplyScrollTarget() {
    if (scrollTarget_) {
        horizontalScrollBar()->setValue(scrollTarget_->x());
        verticalScrollBar()->setValue(scrollTarget_->y());
    }
}

void TImage::Scroll(QPoint by) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + by.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + by.y());
}

void TImage::SetCornerText(const QString& text) {
    corner_->setText(text);
    corner_->adjustSize();
    corner_->setVisible(!text.isEmpty());
    // A row of its own above the picture, so the text never covers a pixel of it.
    setViewportMargins(0, text.isEmpty() ? 0 : corner_->height() + 2 * CornerMargin, 0, 0);
    PlaceCornerLabel();
}

void TImage::PlaceCornerLabel() {
    corner_->move(viewport()->geometry().right() + 1 - corner_->width() - CornerMargin,
                  CornerMargin);
    notice_->setGeometry(viewport()->rect());
}

void TImage::SetNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    PlaceCornerLabel();
}

bool TImage::ZoomByWheel(const QWheelEvent& event) {
    if (!event.modifiers().testFlag(Qt::ControlModifier)) {
        return false;
    }
    wheelTurn_ += event.angleDelta().y();
    const int notches = wheelTurn_ / WheelNotch;
    wheelTurn_ %= WheelNotch;
    int factor = factor_;
    for (int k = 0; k < std::abs(notches); ++k) {
        factor = notches > 0 ? NextZoom(factor) : PreviousZoom(factor);
    }
    if (factor != factor_) {
        ChangeView(AtZoom(factor), event.position().toPoint());
    }
    return true;
}

bool TImage::DragByMiddleButton(const QMouseEvent& event) {
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::MiddleButton) {
        dragFrom_ = event.position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (!dragFrom_) {
        return false;
    }
    if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::MiddleButton) {
        dragFrom_.reset();
        viewport()->unsetCursor();
        return true;
    }
    if (event.type() == QEvent::MouseMove) {
        const QPoint at = event.position().toPoint();
        Scroll(*dragFrom_ - at);
        dragFrom_ = at;
    }
    return false;
}

bool TImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport()) {
        return QScrollArea::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Wheel:
        if (ZoomByWheel(*static_cast<QWheelEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (DragByMiddleButton(*static_cast<QMouseEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::MouseMove:
        DragByMiddleButton(*static_cast<QMouseEvent*>(event));
        if (OnMouseMove) {
            const QPoint position =
                static_cast<QMouseEvent*>(event)->position().toPoint() - canvas_->pos();
            const int x = FloorDivide(position.x(), factor_);
            const int y = FloorDivide(position.y(), factor_);
            ErrorDisplay::RunHandler([&] { OnMouseMove(x, y); });
        }
        break;
    case QEvent::Leave:
        if (OnMouseLeave) {
            ErrorDisplay::RunHandler([&] { OnMouseLeave(); });
        }
        break;
    case QEvent::Resize:
        PlaceCornerLabel();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

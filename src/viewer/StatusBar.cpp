/*
 * Shows the picture's size and zoom, the pixel under the mouse and the last result. An event
 * filter on the image pane, its viewport and its canvas drives the first two: size and visibility
 * changes lead to ShowPictureInfo, mouse moves to ShowPixel. The bar starts hidden;
 * ShowPictureInfo and ShowResult bring it up through Appear, which acts once. After that the bar
 * stays, and texts that no longer apply are emptied.
 */
#include "viewer/StatusBar.h"

#include "platform/ErrorDisplay.h"
#include "platform/PictureBox.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace {

QLabel* NewSection(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

StatusBar::StatusBar(TImage& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName(QStringLiteral("StatusBar"));
    PictureInfo = NewSection(this);
    PixelInfo = NewSection(this);
    Result = NewSection(this);
    Result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    OpenFolder = new QLabel(this);
    OpenFolder->setTextFormat(Qt::RichText);
    OpenFolder->hide();
    connect(OpenFolder, &QLabel::linkActivated, this, [](const QString& link) {
        ErrorDisplay::RunHandler([&link] { QDesktopServices::openUrl(QUrl(link)); });
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(12);
    layout->addWidget(PictureInfo);
    layout->addWidget(PixelInfo);
    layout->addWidget(Result, 1);
    layout->addWidget(OpenFolder);
    // A long result is cut, never widens the window.
    Result->setMinimumWidth(0);
    Result->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pane_.installEventFilter(this);
    pane_.viewport()->installEventFilter(this);
    pane_.Canvas()->installEventFilter(this);
    hide();
}

void StatusBar::ShowResult(const QString& text, const QString& folder, const QString& details) {
    Result->setText(text);
    // The label may be cut short, so the tooltip holds the full text, with the details on a new
    // line.
    Result->setToolTip(details.isEmpty() ? text : text + QLatin1Char('\n') + details);
    OpenFolder->setText(folder.isEmpty() ? QString()
                                         : QStringLiteral("<a href=\"%1\">Open Folder</a>")
                                               .arg(QUrl::fromLocalFile(folder).toString()));
    OpenFolder->setVisible(!folder.isEmpty());
    Appear();
}

void StatusBar::ShowPictureInfo() {
    const TBitmap& picture = pane_.Picture();
    // isVisibleTo ignores whether the window itself is shown yet, so a picture loaded before that
    // still counts.
    if (!pane_.isVisibleTo(window()) || picture.Empty()) {
        PictureInfo->clear();
        PixelInfo->clear();
        return;
    }
    PictureInfo->setText(QStringLiteral("%1 \u00D7 %2 at %3\u00D7")
                             .arg(picture.Width())
                             .arg(picture.Height())
                             .arg(pane_.Factor()));
    Appear();
}

void StatusBar::ShowPixel(QPoint inViewport) {
    const QPoint pixel = pane_.PictureAt(inViewport);
    // Beside the picture, or until ReadPixel is set, there is nothing to tell; calling an empty
    // std::function would throw.
    if (!pane_.Picture().Contains(pixel.x(), pixel.y()) || !ReadPixel) {
        PixelInfo->clear();
        return;
    }
    PixelInfo->setText(QStringLiteral("%1, %2: ").arg(pixel.x()).arg(pixel.y()) +
                       ReadPixel(pixel.x(), pixel.y()));
}

void StatusBar::Appear() {
    if (appeared_) {
        return;
    }
    // Set before resizing, as a resize of the pane can come back through eventFilter and
    // ShowPictureInfo to this method.
    appeared_ = true;
    QWidget* form = window();
    const int height = sizeHint().height();
    if (form->isVisible() && !form->isMaximized() && !form->isFullScreen()) {
        const int room =
            form->screen()->availableGeometry().bottom() - form->frameGeometry().bottom();
        // With 10 pixels free below and a bar 24 high the window grows by 10; a frame reaching
        // past the screen's bottom gives a negative room, clamped to 0.
        form->resize(form->width(), form->height() + std::clamp(room, 0, height));
    } else if (!form->isVisible()) {
        // A window not yet shown grows by the full height whatever the screen's room; a maximized
        // or full-screen one in view keeps its size.
        form->resize(form->width(), form->height() + height);
    }
    show();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == pane_.viewport()) {
            ShowPixel(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        break;
    case QEvent::Leave:
        if (watched == pane_.viewport()) {
            PixelInfo->clear();
        }
        break;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == pane_.Canvas() || watched == &pane_) {
            ShowPictureInfo();
        }
        break;
    default:
        break;
    }
    // Events are only watched here: they go on to the widget they were meant for.
    return QWidget::eventFilter(watched, event);
}

#include "platform/SpinEdit.h"

#include "platform/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

TCSpinEdit::TCSpinEdit(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_);
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setFixedSize(14, 10);
        arrow->setAutoRepeat(true);
        arrows->addWidget(arrow);
    }
    layout->addLayout(arrows);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this,
            [this] { ErrorDisplay::RunHandler([this] { TextEdited(); }); });
    connect(up_, &QToolButton::clicked, this,
            [this] { ErrorDisplay::RunHandler([this] { StepUp(); }); });
    connect(down_, &QToolButton::clicked, this,
            [this] { ErrorDisplay::RunHandler([this] { StepDown(); }); });
    SetText(QStringLiteral("1"));
}

int TCSpinEdit::Value() {
    bool isNumber = false;
    const int value = editor_->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        SetText(QString::number(minValue_));
        return minValue_;
    }
    return value;
}

void TCSpinEdit::SetValue(int value) {
    if (minValue_ != maxValue_) {
        // Upper bound first, so that a minimum above the maximum still ends at the minimum.
        if (value > maxValue_) {
            value = maxValue_;
        }
        if (value < minValue_) {
            value = minValue_;
        }
    }
    SetText(QString::number(value));
}

QString TCSpinEdit::Text() const {
    return editor_->text();
}

void TCSpinEdit::SetText(const QString& text) {
    if (text == lastText_) {
        return;
    }
    editor_->setText(text);
    lastText_ = text;
    if (OnChange) {
        OnChange();
    }
}

void TCSpinEdit::TextEdited() {
    if (editor_->text() == lastText_) {
        return;
    }
    lastText_ = editor_->text();
    if (OnChange) {
        OnChange();
    }
}

namespace {

// A page is ten arrow steps, as in Qt's own spin boxes.
constexpr int PageSteps = 10;
// One notch of a common mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

// The arrow steps a key stands for; 0 for any other key.
int KeySteps(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Space:
        return 1;
    case Qt::Key_Down:
        return -1;
    case Qt::Key_PageUp:
        return PageSteps;
    case Qt::Key_PageDown:
        return -PageSteps;
    default:
        return 0;
    }
}

} // namespace

bool TCSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int steps = KeySteps(static_cast<QKeyEvent*>(event)->key());
        if (steps != 0) {
            ErrorDisplay::RunHandler([this, steps] { StepBy(steps); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The field and the arrows leave the wheel to the spin edit. Each notch is one arrow click,
// with its own change; a touchpad's small turns add up to notches.
void TCSpinEdit::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / WheelNotch;
    wheelTurn_ %= WheelNotch;
    ErrorDisplay::RunHandler([this, notches] {
        for (int i = 0; i < std::abs(notches); ++i) {
            StepBy(notches > 0 ? 1 : -1);
        }
    });
}

void TCSpinEdit::StepBy(int steps) {
    const std::int64_t value = Value();
    const bool atBound = steps > 0 ? value >= maxValue_ : value <= minValue_;
    if (minValue_ != maxValue_ && atBound) {
        return;
    }
    // Equal bounds do not stop the arrows; the integer range does.
    SetValue(static_cast<int>(std::clamp<std::int64_t>(
        value + steps, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void TCSpinEdit::StepUp() {
    StepBy(1);
}

void TCSpinEdit::StepDown() {
    StepBy(-1);
}

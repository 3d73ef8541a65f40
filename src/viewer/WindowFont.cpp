#include "viewer/MainForm.h"

#include "platform/SpinEdit.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// The window's own size: "MS Sans Serif" at 8 points, 11 pixels high.
constexpr int PrescribedFontPixels = 11;
// Below this no caption is readable.
constexpr int SmallestFontPixels = 6;
// No taller face fits the 22-pixel spin edits; larger desktop sizes need not be tried.
constexpr int LargestFontPixels = 22;

// The caption's line of text, as the control's font sets it.
QSize TextSize(const QWidget& control, const QString& text) {
    const QFontMetrics metrics = control.fontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

bool Within(QSize needed, QSize room) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A label may run right up to the control beside it and down to the bottom of its bar.
bool LabelFits(const QLabel& label, const QWidget& next) {
    const QWidget& bar = *label.parentWidget();
    return Within(TextSize(label, label.text()), {next.x() - label.x(), bar.height() - label.y()});
}

// A button's caption fits the room its style leaves for it (inside the frame of a push button,
// beside the indicator of a radio button) at the button's own size.
bool CaptionFits(const QAbstractButton& button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return Within(TextSize(button, button.text()), room.size());
}

// A spin edit's number fits inside the frame of its text field.
bool NumberFits(const TCSpinEdit& spin) {
    const int frame = spin.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &spin);
    return spin.fontMetrics().height() + 2 * frame <= spin.height();
}

} // namespace

bool TIFFForm::PrescribedLayoutFits() const {
    // The body's buttons get Open's height from their style; their columns are far wider
    // than their captions.
    const auto bodyButtonFits = [this](const QPushButton* button) {
        return button->sizeHint().height() <= Button1->height();
    };
    const auto radioFits = [](const QRadioButton* radio) {
        return CaptionFits(*radio, QStyle::SE_RadioButtonContents);
    };
    return CaptionFits(*Button1, QStyle::SE_PushButtonContents) && bodyButtonFits(Button2) &&
           bodyButtonFits(SaveBmp) && LabelFits(*DGRPLabel, *DGRPNo) &&
           LabelFits(*SprLabel, *SprNo) && LabelFits(*Spr1Label, *SprNo) &&
           std::ranges::all_of(std::initializer_list<const QRadioButton*>{Sprite, Alpha, ZBuffer},
                               radioFits) &&
           NumberFits(*SprNo) && NumberFits(*DGRPNo);
}

void TIFFForm::ApplyWindowFont() {
    QFont face = font();
    const auto use = [this, &face](int pixels) {
        face.setPixelSize(pixels);
        setFont(face);
    };
    const int desktop = std::clamp(QFontInfo(QApplication::font()).pixelSize(), SmallestFontPixels,
                                   LargestFontPixels);
    // The desktop's size where every caption still fits its prescribed place, else the
    // largest size below it that does, and never less than a smaller desktop size asks.
    int pixels = desktop;
    use(pixels);
    while (pixels > PrescribedFontPixels && !PrescribedLayoutFits()) {
        use(--pixels);
    }
    // A substitute face may still run wider than the window's own: labels keep their whole
    // text, growing to the right and down, never moving.
    for (QLabel* label : {DGRPLabel, SprLabel, Spr1Label}) {
        label->resize(label->size().expandedTo(label->sizeHint()));
    }
}

#include "viewer/MainForm.h"

#include "platform/SpinEdit.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace {

// The window's own size: "MS Sans Serif" at 8 points, 11 pixels high.
constexpr int PrescribedFontPixels = 11;
// Below this no caption is readable.
constexpr int SmallestFontPixels = 6;
// No taller face fits the 22-pixel spin edits; larger desktop sizes need not be tried.
constexpr int LargestFontPixels = 22;

bool Within(QSize needed, QSize room) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A label may run right up to the control beside it and down to the bottom of its bar.
bool LabelFits(const QLabel& label, const QWidget& next) {
    const QWidget& bar = *label.parentWidget();
    return Within(label.sizeHint(), {next.x() - label.x(), bar.height() - label.y()});
}

// Push buttons are sized by their style to a minimum width wider than "Open"'s 75 pixels;
// what must fit is the caption with the style's margins.
bool ButtonFits(const QPushButton& button, QSize room) {
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const QSize needed(button.fontMetrics().horizontalAdvance(button.text()) + 2 * margin,
                       button.sizeHint().height());
    return Within(needed, room);
}

} // namespace

bool TIFFForm::PrescribedLayoutFits() const {
    const QSize buttonRoom = Button1->size();
    const auto keepsItsSize = [](const QWidget* control) {
        return Within(control->minimumSizeHint(), control->size());
    };
    // The body's buttons are as high as Open; their columns are far wider than their captions.
    const auto bodyButtonFits = [&buttonRoom](const QPushButton* button) {
        return button->sizeHint().height() <= buttonRoom.height();
    };
    return ButtonFits(*Button1, buttonRoom) && bodyButtonFits(Button2) && bodyButtonFits(SaveBmp) &&
           LabelFits(*DGRPLabel, *DGRPNo) && LabelFits(*SprLabel, *SprNo) &&
           LabelFits(*Spr1Label, *SprNo) &&
           std::ranges::all_of(std::initializer_list<const QWidget*>{Sprite, Alpha, ZBuffer},
                               [](const QWidget* radio) {
                                   return Within(radio->sizeHint(), radio->size());
                               }) &&
           keepsItsSize(SprNo) && keepsItsSize(DGRPNo);
}

void TIFFForm::ApplyWindowFont() {
    QFont face = font();
    const auto use = [this, &face](int pixels) {
        face.setPixelSize(pixels);
        setFont(face);
    };
    const int desktop = std::clamp(QFontInfo(QApplication::font()).pixelSize(),
                                   SmallestFontPixels, LargestFontPixels);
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

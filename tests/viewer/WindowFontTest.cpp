#include "FormFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>

namespace {

class WindowFontTest : public FormFixture {
protected:
    ~WindowFontTest() override { QApplication::setFont(desktop); }
    // A window started on a desktop whose default font is `pixels` high.
    int FontPixelsOnADesktopOf(int pixels) {
        form.reset();
        QFont font = desktop;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        form = std::make_unique<TIFFForm>(state);
        return QFontInfo(form->font()).pixelSize();
    }
    void ExpectThePrescribedLayout() const {
        const TIFFForm& f = *form;
        const std::pair<const QWidget*, QRect> places[] = {
            {f.Button1, {16, 8, 75, 25}},  {f.SprNo, {560, 16, 41, 22}},
            {f.DGRPNo, {576, 16, 41, 22}}, {f.Sprite, {616, 16, 57, 17}},
            {f.Alpha, {672, 16, 97, 17}},  {f.ZBuffer, {768, 16, 65, 17}},
            {f.Spr1No, {560, 16, 41, 22}},
        };
        for (const auto& [control, geometry] : places) {
            EXPECT_EQ(control->geometry(), geometry) << control->metaObject()->className();
        }
        EXPECT_EQ(f.Button1->text(), "Open");
        // Labels keep their place and show their whole text.
        for (const QLabel* label : {f.DGRPLabel, f.SprLabel, f.Spr1Label}) {
            EXPECT_EQ(label->pos(), QPoint(504, 20));
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        EXPECT_EQ(f.size(), QSize(835, 457));
    }

    const QFont desktop = QApplication::font();
};

TEST_F(WindowFontTest, ADesktopSizeUpToTheWindowsOwnIsFollowed) {
    for (const int pixels : {8, 10, 11}) {
        SCOPED_TRACE(pixels);
        EXPECT_EQ(FontPixelsOnADesktopOf(pixels), pixels);
        ExpectThePrescribedLayout();
    }
}

TEST_F(WindowFontTest, ALargerSizeIsFollowedOnlyAsFarAsEveryCaptionFitsItsPlace) {
    // No text this tall fits the 22-pixel spin edits: the window keeps its own 11 pixels.
    EXPECT_EQ(FontPixelsOnADesktopOf(40), 11);
    ExpectThePrescribedLayout();
    for (int pixels = 12; pixels <= 16; ++pixels) {
        SCOPED_TRACE(pixels);
        const int chosen = FontPixelsOnADesktopOf(pixels);
        EXPECT_GE(chosen, 11);
        EXPECT_LE(chosen, pixels);
        ExpectThePrescribedLayout();
        if (chosen > 11) {
            // Above the window's own size, no label runs into the spin edit beside it.
            EXPECT_LE(form->SprLabel->geometry().right(), form->SprNo->x());
            EXPECT_LE(form->DGRPLabel->geometry().right(), form->DGRPNo->x());
        }
    }
}

} // namespace

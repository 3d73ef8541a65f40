#include "viewer/MainForm.h"

#include "platform/Hint.h"
#include "platform/PictureBox.h"
#include "sprites/Palette.h"
#include "sprites/PalettePicture.h"
#include "viewer/PaletteHint.h"

namespace {

// Where the readout appears, beside the mouse pointer rather than under it.
const QPoint HintOffset(16, 24);

QString ColourHintText(int index, TColor color) {
    return QStringLiteral("Color: %1\nRed: %2\nGreen: %3\nBlue: %4")
        .arg(index)
        .arg(RedOf(color))
        .arg(GreenOf(color))
        .arg(BlueOf(color));
}

} // namespace

void ClearPaletteHint(TImage& image) {
    image.SetHintText({});
    Hint::Hide();
}

void TIFFForm::ShowPalettePreview(const CIFFType& chunk) {
    PreviewImage->Assign(PalettePicture(ReadPaletteTable(chunk)));
}

void TIFFForm::PreviewImageMouseMove(int x, int y) {
    if (State.PreviewKind != PreviewKind::Palette) {
        return;
    }
    const int index = PaletteEntryAt(x, y);
    const TBitmap& picture = PreviewImage->Picture();
    const QString text = ColourHintText(index, picture.Pixel(x, y));
    PreviewImage->SetHintText(text);
    if (picture.Contains(x, y)) {
        Hint::ShowAt(PreviewImage->ScreenPoint(x, y) + HintOffset, text, PreviewImage);
    } else {
        Hint::Hide();
    }
}

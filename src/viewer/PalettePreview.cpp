/*
 * Draws a palette chunk into the preview image and reads out the colour under a point of it. The
 * index comes from the position and the colour from the drawn pixel, so the drawing and
 * PaletteEntryAt must agree on the layout.
 */
#include "viewer/PreviewController.h"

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
    // The text kept by the image and the hint on screen are cleared separately.
    image.SetHintText({});
    Hint::Hide();
}

PreviewOutcome PreviewController::ShowPalettePreview(const CIFFType& chunk) {
    pane_.PreviewImage->Assign(PalettePicture(ReadPaletteTable(chunk)));
    return PreviewOutcome::Shown;
}

void PreviewController::ShowColourAt(int x, int y) {
    // Other kinds of preview have no palette entries to read out.
    if (state_.PreviewKind != PreviewKind::Palette) {
        return;
    }
    const int index = PaletteEntryAt(x, y);
    const TBitmap& picture = pane_.PreviewImage->Picture();
    const QString text = ColourHintText(index, picture.Pixel(x, y));
    pane_.PreviewImage->SetHintText(text);
    if (picture.Contains(x, y)) {
        Hint::ShowAt(pane_.PreviewImage->ScreenPoint(x, y) + HintOffset, text, pane_.PreviewImage);
    } else {
        Hint::Hide();
    }
}

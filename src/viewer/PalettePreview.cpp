#include "viewer/MainForm.h"

#include "platform/Hint.h"
#include "platform/PictureBox.h"
#include "sprites/Palette.h"
#include "viewer/PaletteHint.h"

namespace {

constexpr int CellSize = 16;
constexpr int CellsPerRow = 16;
constexpr int PictureSize = CellSize * CellsPerRow;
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
    const PaletteTable colours = ReadPaletteTable(chunk);
    TBitmap& picture = PreviewImage->EditPicture();
    picture.SetSize(PictureSize, PictureSize);
    for (int row = 0; row < CellsPerRow; ++row) {
        for (int column = 0; column < CellsPerRow; ++column) {
            const auto index =
                static_cast<std::size_t>(row) * CellsPerRow + static_cast<std::size_t>(column);
            picture.BrushColor = colours[index];
            picture.Rectangle(column * CellSize, row * CellSize, (column + 1) * CellSize,
                              (row + 1) * CellSize);
        }
    }
    PreviewImage->Refresh();
}

void TIFFForm::PreviewImageMouseMove(int x, int y) {
    if (State.PreviewKind != PreviewKind::Palette) {
        return;
    }
    // C++ division truncates toward zero, as the readout's index wants.
    const int index = x / CellSize + (y / CellSize) * CellsPerRow;
    const TBitmap& picture = PreviewImage->Picture();
    const QString text = ColourHintText(index, picture.Pixel(x, y));
    PreviewImage->SetHintText(text);
    if (picture.Contains(x, y)) {
        Hint::ShowAt(PreviewImage->ScreenPoint(x, y) + HintOffset, text, PreviewImage);
    } else {
        Hint::Hide();
    }
}

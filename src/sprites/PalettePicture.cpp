/*
 * Draws a palette as a square grid of colour cells and maps a pixel of that picture back to its
 * entry; both use the same row-by-row numbering and must change together.
 */
#include "sprites/PalettePicture.h"

TBitmap PalettePicture(const PaletteTable& colours) {
    TBitmap picture;
    picture.SetSize(PalettePictureSize, PalettePictureSize, "palette picture");
    for (int row = 0; row < PaletteCellsPerRow; ++row) {
        for (int column = 0; column < PaletteCellsPerRow; ++column) {
            picture.BrushColor = colours[static_cast<std::size_t>(row) * PaletteCellsPerRow +
                                         static_cast<std::size_t>(column)];
            picture.Rectangle(column * PaletteCellSize, row * PaletteCellSize,
                              (column + 1) * PaletteCellSize, (row + 1) * PaletteCellSize);
        }
    }
    return picture;
}

// Pixel (35, 20) lies in column 2 of row 1, which gives 2 + 1 * 16 = entry 18.
int PaletteEntryAt(int x, int y) {
    // C++ division truncates toward zero, as the readout's index wants.
    return x / PaletteCellSize + (y / PaletteCellSize) * PaletteCellsPerRow;
}

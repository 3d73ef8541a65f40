#pragma once

#include "graphics/Bitmap.h"
#include "sprites/Palette.h"

// The palette as a 16 x 16 grid of 16-pixel squares, entry 0 at the top left, a row of the grid
// for each 16 entries: a 256 x 256 picture.
inline constexpr int PaletteCellSize = 16;
inline constexpr int PaletteCellsPerRow = 16;
inline constexpr int PalettePictureSize = PaletteCellSize * PaletteCellsPerRow;

TBitmap PalettePicture(const PaletteTable& colours);

// The entry whose square holds the picture's pixel (x, y).
int PaletteEntryAt(int x, int y);

#pragma once

#include "export/ExportWriter.h"
#include "graphics/AlphaBitmap.h"
#include "graphics/Bitmap.h"

// The pictures an export writes, made from decoded images. Every picture's pixels are charged
// to the budget first. Where a pixel is transparent its colour is kept, with alpha 0.

// An SPR2 sprite: colour from the colour image, alpha the grey level of the alpha image, 0
// where that is unpainted (its transparent colour). Both images have one size.
ExportPicture SpriteWithAlpha(const TBitmap& colour, const TBitmap& alpha, PixelBudget& budget);

// A grey image (an SPR2 z-buffer) with its unpainted pixels transparent.
ExportPicture GreyWithAlpha(const TBitmap& grey, PixelBudget& budget);

// A grey image (an SPR2 alpha image), opaque; unpainted pixels are 0.
ExportPicture GreyLevels(const TBitmap& grey, PixelBudget& budget);

// A picture with the pixels of `key` transparent and all others opaque.
ExportPicture KeyedPicture(const TBitmap& picture, TColor key, PixelBudget& budget);

// A picture with every pixel opaque.
ExportPicture OpaquePicture(const TBitmap& picture, PixelBudget& budget);

// A picture with an opacity per pixel, as it is.
ExportPicture PictureWithAlpha(const AlphaBitmap& picture, PixelBudget& budget);

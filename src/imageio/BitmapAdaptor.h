#pragma once

#include "graphics/AlphaBitmap.h"
#include "graphics/Bitmap.h"

#include <QImage>

#include <cstdint>
#include <span>

// The one crossing between our bitmaps and Qt's images, one pass over the pixels each way.

// Opaque, or with the bitmap's transparent colour left out (alpha 0) when `transparent`.
// The image is in the format the screen draws without converting it first.
QImage ToQImage(const TBitmap& bitmap, bool transparent);
// With each pixel's own opacity, in the same screen format.
QImage ToQImage(const AlphaBitmap& bitmap);

// The image's pixels as TColor values; any alpha is dropped.
TBitmap FromQImage(const QImage& image);

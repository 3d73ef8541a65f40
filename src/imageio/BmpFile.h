#pragma once

#include "graphics/Bitmap.h"
#include "kinds/ChunkKinds.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <stdexcept>

class QIODevice;

// A BMP file the reader does not take; the text is the one the user sees.
class BitmapReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Windows bitmap files, read and written through Qt's BMP codec.
namespace BmpFile {

inline constexpr const char* StreamReadErrorText = "Stream read error";
inline constexpr const char* InvalidBitmapText = "Bitmap image is not valid";

// Decodes a whole BMP file held in memory: the Windows or the OS/2 header, 1 to 32 bits,
// RLE4, RLE8 and bit fields, bottom-up or top-down. No bytes is an empty (null) image.
// Pixels the file leaves out (short pixel data, RLE skips) are 0.
// Throws BitmapReadError with StreamReadErrorText for a file cut short in its headers or its
// colour table, with InvalidBitmapText for anything else the reader rejects, and
// OutOfMemoryError, before allocating, for a size past the bitmap limit.
QImage Load(std::span<const std::uint8_t> file);

// The picture of a BMP file as our bitmap, its pixels charged to the budget (twice: the codec's
// image and our copy) before either is made. Throws as Load does, and OutOfMemoryError for a
// picture past the budget.
TBitmap Picture(std::span<const std::uint8_t> file, PixelBudget& budget);

// The size of the BMP file, or the text of the error Load throws.
BitmapSize Size(std::span<const std::uint8_t> file);

// Writes an uncompressed BMP file to the device: an indexed image with its colour table (1, 4
// or 8 bits, by the number of colours), any other at 24 bits. Says whether it all went out.
bool Write(const QImage& image, QIODevice& device);

} // namespace BmpFile

#pragma once

#include "graphics/AlphaBitmap.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// Icons of the object catalogue as PNG: the form the index keeps small icons in, and the files
// --icons and --thumbnail write.

// The picture with its opacity, straight (not premultiplied), as Qt's PNG writer stores RGBA.
QImage StraightImage(const AlphaBitmap& picture);

// The picture as the bytes of a PNG file.
std::vector<std::uint8_t> PngBytes(const AlphaBitmap& picture);
std::vector<std::uint8_t> PngBytes(const QImage& image);

// The image a PNG file's bytes hold; a null image for bytes that are none.
QImage PngImage(std::span<const std::uint8_t> bytes);

// Writes the image as a PNG file, whole or not at all. Throws FileWriteError.
void WritePngFile(const QString& fileName, const QImage& image);

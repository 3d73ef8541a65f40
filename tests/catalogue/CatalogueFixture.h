#pragma once

#include "catalogue/ObjectIcon.h"
#include "graphics/Bitmap.h"
#include "iff/ByteReader.h"

#include <span>
#include <stdexcept>

// A reader of the 24-bit BMP files the catalogue writer stores: the size from the header, every
// pixel the colour of the first one. Anything else is refused, as the image library refuses
// what it does not take.
inline TBitmap ReadTestBitmap(std::span<const std::uint8_t> file, PixelBudget& budget) {
    ByteReader reader(file);
    if (reader.U8() != 'B' || reader.U8() != 'M') {
        throw std::runtime_error("Bitmap image is not valid");
    }
    ByteReader header(file.subspan(std::min<std::size_t>(file.size(), 18)));
    const auto width = static_cast<int>(header.U32LE());
    const auto height = static_cast<int>(header.U32LE());
    ByteReader pixel(file.subspan(std::min<std::size_t>(file.size(), 54)));
    const std::uint8_t blue = pixel.U8();
    const std::uint8_t green = pixel.U8();
    const std::uint8_t red = pixel.U8();
    if (header.Exhausted() || pixel.Exhausted()) {
        throw std::runtime_error("Stream read error");
    }
    budget.Take(width, height, "bitmap");
    TBitmap bitmap;
    bitmap.Reset(width, height, RGB(red, green, blue));
    return bitmap;
}

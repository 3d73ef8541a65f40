#pragma once

#include "graphics/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture whose pixels carry an opacity each (0 transparent to 255 opaque), straight rather
// than premultiplied: the colour is what shows where the pixel is opaque.
class AlphaBitmap {
public:
    AlphaBitmap() = default;
    // A width x height picture of transparent black; checked like TBitmap::Reset.
    AlphaBitmap(int width, int height, const std::string& what);

    [[nodiscard]] int Width() const { return color_.Width(); }
    [[nodiscard]] int Height() const { return color_.Height(); }
    [[nodiscard]] const TBitmap& Color() const { return color_; }
    [[nodiscard]] TColor ColorAt(int x, int y) const { return color_.Pixel(x, y); }
    [[nodiscard]] std::uint8_t AlphaAt(int x, int y) const { return alpha_[Index(x, y)]; }

    // The colours, with every pixel of opacity 0 set to `key`: what a format without opacity
    // keeps of the picture, the way the game's own bitmaps mark what is not drawn.
    [[nodiscard]] TBitmap Keyed(TColor key) const;

    // Lays a pixel of colour `color` and opacity `alpha` over the one at (x, y) ("over").
    void Blend(int x, int y, TColor color, std::uint8_t alpha);

private:
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
               static_cast<std::size_t>(x);
    }

    TBitmap color_;
    std::vector<std::uint8_t> alpha_;
};

#include "graphics/AlphaBitmap.h"

#include <algorithm>

namespace {

// One channel of `over`: the source weighted by its opacity, the destination by what of its
// own opacity the source lets through, divided by the opacity of the result.
std::uint8_t Over(std::uint32_t source, std::uint32_t sourceAlpha, std::uint32_t below,
                  std::uint32_t belowWeight, std::uint32_t resultAlpha) {
    const std::uint32_t value =
        (source * sourceAlpha * 255 + below * belowWeight) / (resultAlpha * 255);
    // The rounded result opacity may be a little low; the channel stays within a byte.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

} // namespace

AlphaBitmap::AlphaBitmap(int width, int height, const std::string& what) {
    color_.Reset(width, height, clBlack, what);
    alpha_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void AlphaBitmap::Blend(int x, int y, TColor color, std::uint8_t alpha) {
    if (!color_.Contains(x, y) || alpha == 0) {
        return;
    }
    const std::uint32_t belowAlpha = alpha_[Index(x, y)];
    // What of the pixel below shows through, in 255ths of 255ths.
    const std::uint32_t belowWeight = belowAlpha * (255U - alpha);
    const std::uint32_t resultAlpha = alpha + (belowWeight + 127U) / 255U;
    const TColor below = color_.Pixel(x, y);
    color_.SetPixel(x, y,
                    RGB(Over(RedOf(color), alpha, RedOf(below), belowWeight, resultAlpha),
                        Over(GreenOf(color), alpha, GreenOf(below), belowWeight, resultAlpha),
                        Over(BlueOf(color), alpha, BlueOf(below), belowWeight, resultAlpha)));
    alpha_[Index(x, y)] = static_cast<std::uint8_t>(resultAlpha);
}

TBitmap AlphaBitmap::Keyed(TColor key) const {
    TBitmap keyed = color_;
    keyed.TransparentColor = key;
    for (int y = 0; y < Height(); ++y) {
        auto row = keyed.Row(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (AlphaAt(static_cast<int>(x), y) == 0) {
                row[x] = key;
            }
        }
    }
    return keyed;
}

/*
 * Converts decoded bitmaps into the pictures the export writes. The public functions differ only
 * in the channel kind they ask for and in the small function that computes one pixel; Convert does
 * the budget charge, the allocation and the loop for all of them.
 */
#include "export/ExportPictures.h"

namespace {

// Packs a pixel as 0xAARRGGBB: alpha 0xFF with red 0x12, green 0x34 and blue 0x56 gives
// 0xFF123456. Alpha is widened first, since shifting it as an int could reach the sign bit.
constexpr std::uint32_t Argb(TColor colour, std::uint8_t alpha) {
    return std::uint32_t{alpha} << 24U | std::uint32_t{RedOf(colour)} << 16U |
           std::uint32_t{GreenOf(colour)} << 8U | BlueOf(colour);
}

// A picture of the image's size, pixel (x, y) made by pixel(x, y).
template <typename Pixel>
ExportPicture Convert(int width, int height, ExportPicture::Channels kind, PixelBudget& budget,
                      Pixel pixel) {
    // The charge comes before the reserve, so the budget is consulted before memory is asked for.
    budget.Take(width, height, "exported picture");
    ExportPicture picture{kind, width, height, {}};
    picture.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Rows go from y = 0 down, so pixel (x, y) lands at index y * width + x: (1, 1) of a picture 3
    // wide is index 4.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Pixels.push_back(pixel(x, y));
        }
    }
    return picture;
}

} // namespace

ExportPicture SpriteWithAlpha(const TBitmap& colour, const TBitmap& alpha, PixelBudget& budget) {
    return Convert(colour.Width(), colour.Height(), ExportPicture::Channels::Colour, budget,
                   [&](int x, int y) {
                       // The alpha image is read at the colour image's coordinates, so it must
                       // cover the same size. Red serves as the level because the channels of a
                       // grey are equal.
                       const TColor level = alpha.Pixel(x, y);
                       const bool painted = level != alpha.TransparentColor;
                       return Argb(colour.Pixel(x, y), painted ? RedOf(level) : 0);
                   });
}

ExportPicture GreyWithAlpha(const TBitmap& grey, PixelBudget& budget) {
    return Convert(grey.Width(), grey.Height(), ExportPicture::Channels::GreyWithAlpha, budget,
                   [&](int x, int y) {
                       const TColor level = grey.Pixel(x, y);
                       // Unpainted pixels become black here instead of keeping the transparent
                       // colour, which need not be a grey.
                       return level == grey.TransparentColor ? Argb(clBlack, 0) : Argb(level, 255);
                   });
}

ExportPicture GreyLevels(const TBitmap& grey, PixelBudget& budget) {
    return Convert(grey.Width(), grey.Height(), ExportPicture::Channels::Grey, budget,
                   [&](int x, int y) {
                       const TColor level = grey.Pixel(x, y);
                       return Argb(level == grey.TransparentColor ? clBlack : level, 255);
                   });
}

ExportPicture KeyedPicture(const TBitmap& picture, TColor key, PixelBudget& budget) {
    return Convert(picture.Width(), picture.Height(), ExportPicture::Channels::Colour, budget,
                   [&](int x, int y) {
                       const TColor colour = picture.Pixel(x, y);
                       // Only an exact match with the key is transparent; a colour one step away
                       // stays opaque.
                       return Argb(colour, colour == key ? 0 : 255);
                   });
}

ExportPicture OpaquePicture(const TBitmap& picture, PixelBudget& budget) {
    return Convert(picture.Width(), picture.Height(), ExportPicture::Channels::Colour, budget,
                   [&](int x, int y) { return Argb(picture.Pixel(x, y), 255); });
}

ExportPicture PictureWithAlpha(const AlphaBitmap& picture, PixelBudget& budget) {
    return Convert(
        picture.Width(), picture.Height(), ExportPicture::Channels::Colour, budget,
        [&](int x, int y) { return Argb(picture.ColorAt(x, y), picture.AlphaAt(x, y)); });
}

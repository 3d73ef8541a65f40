/*
 * Checks conversion between the bitmap types and QImage: key colour to transparency, per-pixel
 * opacity, and colours coming in without alpha.
 */
#include "imageio/BitmapAdaptor.h"

#include <gtest/gtest.h>

namespace {

// Three pixels: the key colour, a colour with every component different, and white.
TBitmap Strip(TColor key) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.SetPixel(0, 0, key);
    // Three different components make a swap of red and blue visible: it would give 3, 2, 1.
    bitmap.SetPixel(1, 0, RGB(1, 2, 3));
    bitmap.SetPixel(2, 0, clWhite);
    bitmap.TransparentColor = key;
    return bitmap;
}

TEST(BitmapAdaptorTest, TheKeyColourIsLeftOutOnlyWhenTransparent) {
    const TColor key = RGB(0, 200, 0);
    const QImage opaque = ToQImage(Strip(key), false);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(opaque.pixel(1, 0), qRgb(1, 2, 3));
    const QImage transparent = ToQImage(Strip(key), true);
    EXPECT_EQ(transparent.format(), QImage::Format_ARGB32_Premultiplied);
    // The format stores premultiplied colours, so a fully transparent pixel is 0 in all four
    // components.
    EXPECT_EQ(transparent.pixel(0, 0), 0U);
    EXPECT_EQ(transparent.pixel(1, 0), qRgba(1, 2, 3, 255));
    EXPECT_EQ(transparent.pixel(2, 0), qRgba(255, 255, 255, 255));
}

// Opacity 0, half and full, over the same colour.
AlphaBitmap Fading() {
    AlphaBitmap bitmap(3, 1, "fading");
    bitmap.Blend(1, 0, RGB(200, 100, 50), 128);
    bitmap.Blend(2, 0, RGB(200, 100, 50), 255);
    return bitmap;
}

TEST(BitmapAdaptorTest, APictureWithOpacityKeepsItPerPixel) {
    const QImage image = ToQImage(Fading());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), 0U);
    // Opacity 128 scales the stored colour: 200, 100, 50 become 100, 50, 25, since 200 * 128 / 255
    // is about 100.
    EXPECT_EQ(image.pixel(1, 0), qPremultiply(qRgba(200, 100, 50, 128)));
    EXPECT_EQ(image.pixel(2, 0), qRgba(200, 100, 50, 255));
}

TEST(BitmapAdaptorTest, ImagesComeInWithTheirColoursAndWithoutAlpha) {
    QImage image(2, 2, QImage::Format_ARGB32);
    // ARGB32 is not premultiplied, so the colour survives under alpha 0 and has to come through
    // unscaled.
    image.fill(qRgba(10, 20, 30, 0));
    image.setPixel(1, 1, qRgba(200, 100, 50, 128));
    const TBitmap bitmap = FromQImage(image);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(bitmap.Pixel(1, 1), RGB(200, 100, 50));
    const TBitmap back = FromQImage(ToQImage(Strip(clBlack), false));
    // Index 1 is the second pixel of the single row, the one with three different components.
    EXPECT_EQ(back.Pixels()[1], RGB(1, 2, 3));
}

} // namespace

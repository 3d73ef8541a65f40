/*
 * Covers painting, resizing, copying and clipping of TBitmap, along with the limits on its size
 * and the conversion of an AlphaBitmap to a bitmap with a key colour. Most tests paint a small
 * image and compare all its pixels with a grid written out row by row. Coordinates at the ends of
 * the int range check that clipping doesn't overflow.
 */
#include "graphics/Bitmap.h"
#include "graphics/AlphaBitmap.h"

#include "iff/Limits.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

using testkit::PixelRows;
using Grid = testkit::PixelGrid;

// Rectangle fills with BrushColor, so the brush has to be set first; SetSize alone would leave the
// new pixels black.
TBitmap Filled(int width, int height, TColor color) {
    TBitmap image;
    image.SetSize(width, height);
    image.BrushColor = color;
    image.Rectangle(0, 0, width, height);
    return image;
}

TEST(Bitmap, ResizingKeepsWhatFitsAndFillsTheRestBlack) {
    TBitmap image = Filled(2, 2, Red);
    // Row 0 keeps its two red pixels, the added third is black and row 1 is dropped.
    image.SetSize(3, 1);
    EXPECT_EQ(PixelRows(image), (Grid{{Red, Red, clBlack}}));
    image.SetWidth(0);
    EXPECT_TRUE(image.Empty());
    // A bitmap with no width still remembers its height, so Empty doesn't imply that both sides
    // are 0.
    EXPECT_EQ(image.Height(), 1);
}

TEST(Bitmap, ResetGivesANewSizeFilledWithOneColour) {
    TBitmap image = Filled(2, 2, Red);
    image.Reset(3, 1, Blue);
    EXPECT_EQ(PixelRows(image), (Grid{{Blue, Blue, Blue}}));
    image.Reset(0, 5, Red);
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Height(), 5);
}

TEST(Bitmap, RefusesSizesPastTheLimitBeforeAllocatingAndNamesThem) {
    // 65535 x 65535 is 4294836225, too much for a signed 32-bit product, while 8192 x 8193 is just
    // one row past the limit. The negative sides check that a size below zero is refused as well.
    const struct {
        int Width;
        int Height;
    } sizes[] = {{65535, 65535}, {8192, 8193}, {-1, 4}, {4, -1}, {INT_MAX, INT_MAX}};
    for (const auto& size : sizes) {
        for (const bool reset : {false, true}) {
            TBitmap image = Filled(2, 1, Red);
            try {
                if (reset) {
                    image.Reset(size.Width, size.Height, Blue, "sprite 3");
                } else {
                    image.SetSize(size.Width, size.Height, "sprite 3");
                }
                ADD_FAILURE() << size.Width << " x " << size.Height << " was allocated";
            } catch (const OutOfMemoryError& error) {
                const std::string text = error.what();
                EXPECT_NE(text.find("sprite 3"), std::string::npos) << text;
                EXPECT_NE(
                    text.find(std::to_string(size.Width) + " x " + std::to_string(size.Height)),
                    std::string::npos)
                    << text;
            }
            // A refused size must leave the old picture whole, so the check has to come before any
            // change to the bitmap.
            EXPECT_EQ(PixelRows(image), (Grid{{Red, Red}}));
        }
    }
    TBitmap largest;
    largest.SetSize(8192, 8192); // exactly at the limit
    // Widened before multiplying, so that the product is worked out in 64 bits whatever the limit
    // is.
    EXPECT_EQ(std::int64_t{largest.Width()} * largest.Height(), MaxBitmapPixels);
}

TEST(Bitmap, RectangleAndSpansFillUpToTheirRightAndBottomEdgesClipped) {
    TBitmap image = Filled(4, 3, clWhite);
    image.BrushColor = Red;
    // Right and bottom are exclusive: columns -5 to 1 and rows 1 to 98 are asked for, and columns
    // 0 and 1 of rows 1 and 2 are what remains.
    image.Rectangle(-5, 1, 2, 99);
    // The arguments are row, left and exclusive right, so only column 3 of row 0 turns blue.
    image.FillSpan(0, 3, 100, Blue);
    image.FillSpan(-1, 0, 4, Blue); // outside: nothing
    image.FillSpan(2, 3, 3, Blue);  // empty: nothing
    EXPECT_EQ(PixelRows(image), (Grid{{clWhite, clWhite, clWhite, Blue},
                                      {Red, Red, clWhite, clWhite},
                                      {Red, Red, clWhite, clWhite}}));
}

TEST(Bitmap, PixelsOutsideAreIgnoredOnSetAndInvalidOnGet) {
    TBitmap image = Filled(2, 2, clWhite);
    // Each side is passed by one pixel first; a width or height of 2 makes 2 the first coordinate
    // outside.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}}) {
        image.SetPixel(x, y, Red);
        EXPECT_EQ(image.Pixel(x, y), clInvalid);
    }
    image.SetPixel(1, 0, Red);
    EXPECT_EQ(PixelRows(image), (Grid{{clWhite, Red}, {clWhite, clWhite}}));
    EXPECT_EQ(image.Pixel(1, 0), Red);
}

TEST(Bitmap, AssignTakesSizePixelsAndTransparentColour) {
    TBitmap source = Filled(3, 1, Red);
    source.SetPixel(2, 0, Blue);
    source.TransparentColor = Blue;
    // The target starts with another shape, so its old size and pixels must both give way.
    TBitmap target = Filled(1, 5, clWhite);
    target.Assign(source);
    EXPECT_EQ(PixelRows(target), PixelRows(source));
    EXPECT_EQ(target.TransparentColor, Blue);
    target.SetPixel(0, 0, clWhite);
    EXPECT_EQ(source.Pixel(0, 0), Red) << "the copy must not share pixels";
}

// Copies share one pixel buffer until a side is written to, and the writer then takes its own.
// Each method that changes pixels has to split the buffer first, or its paint would show up in the
// other bitmap. SetPixel, FillSpan and Reset are tried here, from both sides of a copy.
TEST(Bitmap, ACopyIsItsOwnOnceEitherSidePaints) {
    TBitmap source;
    source.Reset(3, 2, clWhite);
    TBitmap shown;
    shown.Assign(source);
    // Comparing addresses proves the sharing, and also that asking for Pixels here doesn't split
    // it.
    EXPECT_EQ(shown.Pixels().data(), source.Pixels().data()); // shared until painted
    shown.SetPixel(0, 0, clBlack);
    EXPECT_EQ(source.Pixel(0, 0), clWhite);
    source.FillSpan(1, 0, 3, clFuchsia);
    EXPECT_EQ(shown.Pixel(0, 1), clWhite);
    EXPECT_EQ(shown.Pixel(0, 0), clBlack);
    TBitmap copy = source;
    // Reset replaces the pixels altogether, yet the copy must keep both its old size and its
    // contents.
    source.Reset(1, 1, clBlack);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Pixel(2, 1), clFuchsia);
}

TEST(Bitmap, DrawTransparentLeavesTheSourcesTransparentColourOutAndClips) {
    TBitmap source = Filled(2, 2, Red);
    source.SetPixel(0, 0, clFuchsia);
    source.TransparentColor = clFuchsia;
    struct Case {
        int X;
        int Y;
        Grid Expected;
    };
    const TColor W = clWhite;
    // The source is red but for its top left pixel. At -1, -1 only its bottom right pixel lands on
    // the target, at 0, 0. At 2, 0 the left column lands in the last one, where the transparent
    // pixel leaves row 0 white. At INT_MAX, adding the source's width to X would overflow an int.
    const Case cases[] = {
        {1, 1, {{W, W, W}, {W, W, Red}, {W, Red, Red}}},
        {-1, -1, {{Red, W, W}, {W, W, W}, {W, W, W}}},
        {2, 0, {{W, W, W}, {W, W, Red}, {W, W, W}}},
        {3, 0, {{W, W, W}, {W, W, W}, {W, W, W}}},
        {INT_MIN, INT_MIN, {{W, W, W}, {W, W, W}, {W, W, W}}},
        {INT_MAX, INT_MAX, {{W, W, W}, {W, W, W}, {W, W, W}}},
    };
    for (const auto& c : cases) {
        TBitmap target = Filled(3, 3, W);
        target.DrawTransparent(c.X, c.Y, source);
        EXPECT_EQ(PixelRows(target), c.Expected) << "at " << c.X << ", " << c.Y;
    }
}

TEST(PixelBudget, AllowsUpToItsLimitInAllAndNamesWhatPassesIt) {
    // 10 x 5 and 5 x 10 use up the 100 exactly, which is still allowed. An empty picture costs
    // nothing, so the next single pixel is the first to be refused.
    PixelBudget budget(100);
    budget.Take(10, 5, "first");
    budget.Take(5, 10, "second");
    budget.Take(0, 1000, "empty");
    try {
        budget.Take(1, 1, "third");
        ADD_FAILURE() << "the budget was passed";
    } catch (const OutOfMemoryError& error) {
        EXPECT_NE(std::string(error.what()).find("third"), std::string::npos);
    }
    PixelBudget negative(10);
    EXPECT_THROW(negative.Take(-100, 1, "negative"), OutOfMemoryError);
    // The refused negative size must not have changed the budget. Had -100 been added to what was
    // used, the budget would have grown and the last Take would have passed.
    negative.Take(10, 1, "after");
    EXPECT_THROW(negative.Take(1, 1, "past"), OutOfMemoryError);
}

TEST(AlphaBitmap, KeyedMarksOnlyThePixelsNothingWasDrawnOn) {
    AlphaBitmap bitmap(3, 1, "keyed");
    // An alpha of 1 is the faintest that still counts as drawn. Keyed has no partial transparency
    // to offer, so such a pixel comes out in its full colour and not in the key colour.
    bitmap.Blend(1, 0, RGB(200, 100, 50), 1);
    bitmap.Blend(2, 0, RGB(200, 100, 50), 255);
    const TBitmap keyed = bitmap.Keyed(clFuchsia);
    EXPECT_EQ(keyed.TransparentColor, clFuchsia);
    EXPECT_EQ(keyed.Pixel(0, 0), clFuchsia);
    EXPECT_EQ(keyed.Pixel(1, 0), RGB(200, 100, 50)) << "a faint pixel keeps its colour";
    EXPECT_EQ(keyed.Pixel(2, 0), RGB(200, 100, 50));
    EXPECT_EQ(bitmap.ColorAt(0, 0), clBlack) << "the picture itself is left as it was";
}

} // namespace

/*
 * Implements a bitmap whose copies share one pixel buffer, and the budget that bounds the pixels
 * of a whole decode. Painting goes through Writable, directly or by the non-const Row, which gives
 * this bitmap a buffer of its own first if another holds the same one. SetSize and Reset instead
 * put a new buffer in place, so bitmaps that shared the old one keep their pixels.
 */
#include "graphics/Bitmap.h"

#include "iff/Limits.h"

#include <algorithm>
#include <utility>

namespace {

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

std::size_t TBitmap::CheckedPixelCount(int width, int height, const std::string& what) {
    // Widened before multiplying, since 65536 x 65536 would overflow an int. The signs are tested
    // apart because two negative sizes have a positive product.
    const std::int64_t pixels = std::int64_t{width} * height;
    if (width < 0 || height < 0 || pixels > MaxBitmapPixels) {
        throw OutOfMemoryError("Out of memory: " + what + " of " + SizeText(width, height) +
                               " pixels is larger than the limit of " +
                               std::to_string(MaxBitmapPixels) + " pixels");
    }
    return static_cast<std::size_t>(pixels);
}

void TBitmap::SetSize(int width, int height, const std::string& what) {
    if (width == width_ && height == height_) {
        return;
    }
    // Built in full before any member changes, so a size that is refused leaves the bitmap as it
    // was.
    std::vector<TColor> resized(CheckedPixelCount(width, height, what), clBlack);
    const int keepWidth = std::min(width, width_);
    const int keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y) {
        // The const Row reads without Writable, which would copy a shared buffer that is about to
        // be replaced anyway.
        const auto row = std::as_const(*this).Row(y).first(static_cast<std::size_t>(keepWidth));
        std::copy(row.begin(), row.end(),
                  resized.begin() + static_cast<std::ptrdiff_t>(std::int64_t{y} * width));
    }
    pixels_ = std::make_shared<std::vector<TColor>>(std::move(resized));
    width_ = width;
    height_ = height;
}

void TBitmap::Reset(int width, int height, TColor fill, const std::string& what) {
    const std::size_t count = CheckedPixelCount(width, height, what);
    // The old pixels go before the new ones are taken; a failure leaves an empty bitmap.
    width_ = 0;
    height_ = 0;
    pixels_ = std::make_shared<std::vector<TColor>>();
    pixels_ = std::make_shared<std::vector<TColor>>(count, fill);
    width_ = width;
    height_ = height;
}

std::vector<TColor>& TBitmap::Writable() {
    // After a copy the count is 2, so the first of the two to paint copies the pixels; the other
    // is then sole owner and paints in place.
    if (pixels_.use_count() > 1) {
        pixels_ = std::make_shared<std::vector<TColor>>(*pixels_);
    }
    return *pixels_;
}

void TBitmap::FillSpan(int y, int left, int right, TColor color) {
    if (y < 0 || y >= height_) {
        return;
    }
    const int from = std::max(left, 0);
    const int to = std::min(right, width_);
    if (from >= to) {
        return;
    }
    const auto row = Row(y);
    std::fill(row.begin() + from, row.begin() + to, color);
}

void TBitmap::Rectangle(int left, int top, int right, int bottom) {
    // Rows are clipped here and columns in FillSpan, so a rectangle far larger than the bitmap
    // costs no extra passes.
    const int from = std::max(top, 0);
    const int to = std::min(bottom, height_);
    for (int y = from; y < to; ++y) {
        FillSpan(y, left, right, BrushColor);
    }
}

void TBitmap::Assign(const TBitmap& source) {
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = source.pixels_;
    // The pen and brush colours and the Transparent flag stay this bitmap's own.
    TransparentColor = source.TransparentColor;
}

void TBitmap::DrawTransparent(int x, int y, const TBitmap& source) {
    // 64-bit, so that far-off positions clip instead of overflowing.
    const std::int64_t fromY = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t toY = std::min<std::int64_t>(source.height_, std::int64_t{height_} - y);
    // With x = -3, a source 10 wide and a canvas 5 wide, columns 3 to 7 of the source are drawn at
    // 0 to 4.
    const std::int64_t fromX = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t toX = std::min<std::int64_t>(source.width_, std::int64_t{width_} - x);
    for (std::int64_t row = fromY; row < toY; ++row) {
        // If both bitmaps share a buffer, Row below copies it for this one, and the source keeps
        // the old pixels that this span points to.
        const auto from = source.Row(static_cast<int>(row));
        const auto to = Row(static_cast<int>(row + y));
        for (std::int64_t column = fromX; column < toX; ++column) {
            const TColor color = from[static_cast<std::size_t>(column)];
            if (color != source.TransparentColor) {
                to[static_cast<std::size_t>(column + x)] = color;
            }
        }
    }
}

PixelBudget::PixelBudget(std::int64_t limit) : left_(limit) {}

void PixelBudget::Take(int width, int height, const std::string& what) {
    const std::int64_t pixels = std::int64_t{width} * height;
    if (width < 0 || height < 0 || pixels > left_) {
        throw OutOfMemoryError("Out of memory: " + what + " of " + SizeText(width, height) +
                               " pixels would take the images of this chunk past the limit of " +
                               std::to_string(MaxDecodePixels) + " pixels");
    }
    // Charged only after the check, so a refused picture costs nothing. From a budget of 100, 8 x
    // 8 leaves 36, and 6 x 6 still fits exactly.
    left_ -= pixels;
}

#pragma once

#include "graphics/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A bitmap too large to allocate; raised before any memory is taken.
class OutOfMemoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A canvas of TColor pixels in one contiguous buffer, row after row. Copies (and Assign)
// share the buffer until one of them paints, so a shown copy of a large picture costs nothing.
class TBitmap {
public:
    TBitmap() = default;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }

    // Resizing keeps the pixels that still fit and fills new ones with black. Throws
    // OutOfMemoryError, naming `what`, when the size passes the bitmap limit or is negative.
    void SetSize(int width, int height, const std::string& what = "bitmap");
    // A new size with every pixel `fill`, in one pass; checked like SetSize.
    void Reset(int width, int height, TColor fill, const std::string& what = "bitmap");
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;
    TColor TransparentColor = clFuchsia;
    bool Transparent = false;

    // Fills from (left, top) up to, not including, (right, bottom) with the brush colour.
    void Rectangle(int left, int top, int right, int bottom);
    // Fills one row segment [left, right) with a colour; parts outside are clipped.
    void FillSpan(int y, int left, int right, TColor color);

    // A pixel outside the bitmap is ignored.
    void SetPixel(int x, int y, TColor color) {
        if (Contains(x, y)) {
            Writable()[Index(x, y)] = color;
        }
    }
    // Outside the bitmap the answer is clInvalid.
    [[nodiscard]] TColor Pixel(int x, int y) const {
        return Contains(x, y) ? (*pixels_)[Index(x, y)] : clInvalid;
    }
    [[nodiscard]] bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Takes the other bitmap's size, pixels and transparent colour.
    void Assign(const TBitmap& source);

    // Draws `source` with its top-left corner at (x, y); pixels of the source's transparent
    // colour leave this bitmap as it was. No blending.
    void DrawTransparent(int x, int y, const TBitmap& source);

    [[nodiscard]] std::span<const TColor> Pixels() const { return *pixels_; }
    [[nodiscard]] std::span<TColor> Row(int y) {
        return std::span<TColor>(Writable()).subspan(Index(0, y), static_cast<std::size_t>(width_));
    }
    [[nodiscard]] std::span<const TColor> Row(int y) const {
        return std::span<const TColor>(*pixels_).subspan(Index(0, y),
                                                         static_cast<std::size_t>(width_));
    }

private:
    // width x height, or OutOfMemoryError naming `what` when it passes the bitmap limit.
    static std::size_t CheckedPixelCount(int width, int height, const std::string& what);
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    // The buffer to paint into, copied first when another bitmap still shares it.
    std::vector<TColor>& Writable();

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<std::vector<TColor>> pixels_ = std::make_shared<std::vector<TColor>>();
};

// Counts the pixels one decode allocates, so that many bitmaps together stay bounded too.
class PixelBudget {
public:
    explicit PixelBudget(std::int64_t limit);
    // Throws OutOfMemoryError, naming `what`, when w x h would pass the budget.
    void Take(int width, int height, const std::string& what);

private:
    std::int64_t left_;
};

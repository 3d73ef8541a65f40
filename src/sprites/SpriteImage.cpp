/*
 * Sets up background-filled sprite bitmaps under a pixel budget and, independently, clips runs to
 * a row by arithmetic instead of testing each pixel.
 */
#include "sprites/SpriteImage.h"

#include <algorithm>

std::shared_ptr<TBitmap> PrepareImage(int width, int height, TColor background,
                                      const std::string& what, PixelBudget& budget) {
    budget.Take(width, height, what);
    auto image = std::make_shared<TBitmap>();
    image->PenColor = background;
    image->BrushColor = background;
    image->Reset(width, height, background, what);
    image->TransparentColor = background;
    return image;
}

RunClip ClipRun(std::int64_t x, int step, std::int64_t count, int width) {
    // Going right, pixel i is inside when 0 <= x + i < width; going left, when 0 <= x - i < width.
    const std::int64_t first =
        step > 0 ? std::max<std::int64_t>(0, -x) : std::max<std::int64_t>(0, x - width + 1);
    // Going left from x = 2 with count 5, last is min(5, 3) = 3, so columns 2, 1 and 0 remain.
    const std::int64_t last =
        step > 0 ? std::min<std::int64_t>(count, width - x) : std::min<std::int64_t>(count, x + 1);
    // A run wholly outside gives an empty range, never a negative length: x = 12, width 10, going
    // right has last = -2 and returns {0, 0}.
    return last > first ? RunClip{first, last} : RunClip{first, first};
}

#pragma once

#include "graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

// A new width x height image filled with `background`, which is also its transparent colour.
// The pixels are charged to `budget` first; both checks name `what` when they throw
// OutOfMemoryError.
std::shared_ptr<TBitmap> PrepareImage(int width, int height, TColor background,
                                      const std::string& what, PixelBudget& budget);

// The part of a run of `count` pixels that lands inside a row of `width` pixels: pixel i of
// the run sits at x + step * i (step +1 or -1), and i runs over [First, Last).
struct RunClip {
    std::int64_t First = 0;
    std::int64_t Last = 0;
};
RunClip ClipRun(std::int64_t x, int step, std::int64_t count, int width);

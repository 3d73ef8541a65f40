#pragma once

#include "drawgroups/DrawGroup.h"
#include "graphics/AlphaBitmap.h"
#include "sprites/Spr2Decoder.h"

#include <cstdint>
#include <vector>

// A composed group (MinX, MinY and Composite set) drawn again as the game draws it, on a
// canvas of the composite's rectangle that starts transparent and far (depth 255). In the
// composite's drawing order, each entry's sprite is fetched with all three channels (mirrored
// with its flag). A pixel whose alpha image is painted with a level a > 0 has the depth of
// its z-buffer image, or 0 where that is unpainted; it is drawn only where that depth is not
// behind the canvas's, blended over it by a / 255, and where a >= 128 its depth becomes the
// canvas's. The canvas's pixels are charged to the budget.
AlphaBitmap ComposeWithDepth(Spr2SpriteFetcher& sprites, const CDrawGroup& group,
                             PixelBudget& budget, const std::string& what = "draw group");

// The pixels the images of decoded groups hold (composites and sprites), each image once however
// many entries share it: what a later composition of one of them must leave to the rest of the
// chunk's budget.
std::int64_t HeldPixels(const std::vector<CDrawGroup>& groups);

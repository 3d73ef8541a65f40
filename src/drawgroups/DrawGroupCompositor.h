#pragma once

#include "drawgroups/DrawGroup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The box around the placed sprites of one group, as it grows entry by entry. The reset
// values are inside out, so the first placed sprite sets all four.
struct DrawGroupBounds {
    std::int32_t Left = 1024;
    std::int32_t Top = 1024;
    std::int32_t Right = -1024;
    std::int32_t Bottom = -1024;
};

// Only entries with -1024 < x < 1024 and -1024 < y < 1024 are placed.
bool InPlacementRange(std::int32_t x, std::int32_t y);

// Whether entry k is drawn mirrored left to right (bit 0 of its flags).
bool IsMirrored(const CDrawGroup& group, std::size_t k);

// The entries in the order they are drawn: from the last down to the first when GroupFlags
// has bit 0x01 or 0x40, else from the first up.
std::vector<std::size_t> DrawingOrder(const CDrawGroup& group);

// Decodes the sprite of every entry (whose fields are stored) into group.Sprites, in entry
// order, mirrored when bit 0 of its flags is set, and returns the box around those in range.
// A sprite that could not be decoded has no size and leaves the box alone.
DrawGroupBounds FetchGroupSprites(Spr2SpriteFetcher& sprites, CDrawGroup& group,
                                  PixelBudget& budget);

// Sets MinX, MinY and a fuchsia, transparent Composite the size of the bounds (0 x 0 when no
// sprite was placed), then draws the placed sprites onto it transparently, in drawing order.
void ComposeDrawGroup(CDrawGroup& group, const DrawGroupBounds& bounds, PixelBudget& budget,
                      const std::string& what = "draw group");

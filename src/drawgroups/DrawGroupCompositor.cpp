/*
 * Places the sprites of a draw group and paints them into one picture. Fetching decodes each
 * entry's sprite and grows a box around those that can be placed; composing then turns that box
 * into the picture's size and origin and paints in drawing order. Both steps ask the same helper
 * which entries count, so a painted sprite lies within the picture.
 */
#include "drawgroups/DrawGroupCompositor.h"

#include "sprites/SpriteImage.h"

#include <algorithm>

namespace {

constexpr std::int32_t PlacementLimit = 1024;
// Either of these direction bits reverses the drawing order.
constexpr std::uint32_t ReversedOrderFlags = 0x01 | 0x40;
constexpr std::int32_t MirrorFlag = 0x01;

// The image an entry draws, when the entry is in range and its sprite was decoded.
const TBitmap* PlacedImage(const CDrawGroup& group, std::size_t k) {
    const auto& image = group.Sprites[k].ColorImage;
    if (!image || !InPlacementRange(group.OffsetsX[k], group.OffsetsY[k])) {
        return nullptr;
    }
    return image.get();
}

void Draw(CDrawGroup& group, std::size_t k) {
    const TBitmap* image = PlacedImage(group, k);
    if (image != nullptr) {
        const std::int32_t left = group.OffsetsX[k] - group.MinX;
        // The offset gives the bottom edge, while drawing needs the top.
        const std::int32_t top = group.OffsetsY[k] - image->Height() - group.MinY;
        group.Composite->DrawTransparent(left, top, *image);
    }
}

} // namespace

// Both limits are exclusive: 1023 is placed, 1024 and -1024 are not.
bool InPlacementRange(std::int32_t x, std::int32_t y) {
    return x > -PlacementLimit && x < PlacementLimit && y > -PlacementLimit && y < PlacementLimit;
}

bool IsMirrored(const CDrawGroup& group, std::size_t k) {
    return (group.EntryFlags[k] & MirrorFlag) != 0;
}

// With three entries, flags 0x40 give 2, 1, 0 and flags 0x10 give 0, 1, 2. Entries that cannot be
// placed are listed as well, so callers must skip them.
std::vector<std::size_t> DrawingOrder(const CDrawGroup& group) {
    std::vector<std::size_t> order(group.Sprites.size());
    const bool reversed = (group.GroupFlags & ReversedOrderFlags) != 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = reversed ? order.size() - 1 - k : k;
    }
    return order;
}

namespace {

// Decodes the sprite of entry k into group.Sprites[k] and grows the bounds by it when it is
// in range.
void FetchEntrySprite(Spr2SpriteFetcher& sprites, CDrawGroup& group, std::size_t k,
                      DrawGroupBounds& bounds, PixelBudget& budget) {
    CSprite& sprite = group.Sprites[k];
    // The frame is stored signed, so a negative one turns into a very large index here.
    sprite = sprites.Decode(group.SpriteIds[k], static_cast<std::uint32_t>(group.SpriteIndices[k]),
                            IsMirrored(group, k), budget);
    // Entries that share a decoded image set the same values on it, so repeating this changes
    // nothing.
    if (sprite.ColorImage) {
        sprite.ColorImage->TransparentColor = clFuchsia;
        sprite.ColorImage->Transparent = true;
    }
    const TBitmap* image = PlacedImage(group, k);
    // An entry out of range keeps its decoded sprite but does not grow the box.
    if (image == nullptr) {
        return;
    }
    const std::int32_t x = group.OffsetsX[k];
    const std::int32_t y = group.OffsetsY[k];
    bounds.Left = std::min(bounds.Left, x);
    bounds.Top = std::min(bounds.Top, y - image->Height());
    bounds.Right = std::max(bounds.Right, x + image->Width());
    bounds.Bottom = std::max(bounds.Bottom, y);
}

} // namespace

DrawGroupBounds FetchGroupSprites(Spr2SpriteFetcher& sprites, CDrawGroup& group,
                                  PixelBudget& budget) {
    DrawGroupBounds bounds;
    for (std::size_t k = 0; k < group.Sprites.size(); ++k) {
        FetchEntrySprite(sprites, group, k, bounds, budget);
    }
    return bounds;
}

// Expects the bounds returned by FetchGroupSprites for this same group. A 20 x 30 sprite at (-10,
// 0) and a 10 x 10 one at (5, 10) give left -10, top -30, right 15 and bottom 10: a 25 x 40
// picture in which the second sprite starts at (15, 30).
void ComposeDrawGroup(CDrawGroup& group, const DrawGroupBounds& bounds, PixelBudget& budget,
                      const std::string& what) {
    group.MinX = bounds.Left;
    group.MinY = bounds.Top;
    // Inside-out bounds (no sprite placed) give an empty picture.
    const int width = std::max(bounds.Right - bounds.Left, 0);
    // With nothing placed the difference is -1024 - 1024 = -2048, which is raised to 0.
    const int height = std::max(bounds.Bottom - bounds.Top, 0);
    group.Composite = PrepareImage(width, height, clFuchsia, what, budget);
    group.Composite->Transparent = true;
    for (const std::size_t k : DrawingOrder(group)) {
        Draw(group, k);
    }
}

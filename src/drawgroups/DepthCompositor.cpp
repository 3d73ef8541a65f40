/*
 * Redraws an already composed draw group using per-pixel depth and alpha instead of plain
 * overpainting. The existing composite supplies the canvas size and origin, the sprites are
 * fetched again with their alpha and depth images, and each pixel is tested against a depth buffer
 * before it is blended. A separate helper counts the pixels that decoded groups already hold.
 */
#include "drawgroups/DepthCompositor.h"

#include "drawgroups/DrawGroupCompositor.h"

#include <set>
#include <vector>

namespace {

constexpr std::uint8_t Far = 255;
constexpr std::uint8_t OpaqueEnough = 128;

// The canvas and its depth buffer, one depth per pixel.
class DepthCanvas {
public:
    // Both sides are widened before multiplying, so the buffer size is not computed in int.
    DepthCanvas(int width, int height, const std::string& what)
        : picture_(width, height, what),
          depth_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Far) {}

    // Draws the sprite's painted pixels with their top-left corner at (left, top).
    void Draw(const CSprite& sprite, int left, int top) {
        const TBitmap& color = *sprite.ColorImage;
        for (int y = 0; y < color.Height(); ++y) {
            for (int x = 0; x < color.Width(); ++x) {
                DrawPixel(sprite, x, y, left + x, top + y);
            }
        }
    }

    // Moves the picture out, so nothing may be drawn on the canvas afterwards.
    AlphaBitmap Take() { return std::move(picture_); }

private:
    void DrawPixel(const CSprite& sprite, int x, int y, int canvasX, int canvasY) {
        const TColor alphaPixel = sprite.AlphaImage->Pixel(x, y);
        // Fuchsia marks an unpainted pixel and has a red level of 255, so without its own test it
        // would pass for fully opaque. The Contains test must come before the depth buffer is
        // indexed below.
        if (alphaPixel == clFuchsia || RedOf(alphaPixel) == 0 ||
            !picture_.Color().Contains(canvasX, canvasY)) {
            return;
        }
        const std::uint8_t alpha = RedOf(alphaPixel);
        const TColor depthPixel = sprite.ZBufferImage->Pixel(x, y);
        // A pixel painted without depth lies in front of everything.
        const std::uint8_t depth = depthPixel == clFuchsia ? 0 : RedOf(depthPixel);
        std::uint8_t& canvasDepth =
            depth_[static_cast<std::size_t>(canvasY) * static_cast<std::size_t>(picture_.Width()) +
                   static_cast<std::size_t>(canvasX)];
        // Equal depths pass, so of two sprites at the same depth the later one is drawn on top,
        // and a pixel at depth 255 still shows on an empty canvas.
        if (depth > canvasDepth) {
            return;
        }
        picture_.Blend(canvasX, canvasY, sprite.ColorImage->Pixel(x, y), alpha);
        // Faint pixels leave the depth alone. With the canvas at 100, a pixel of depth 40 and
        // alpha 127 is blended but 100 stays, so a later one of depth 60 is still drawn; at alpha
        // 128 the canvas becomes 40 and that later pixel is rejected.
        if (alpha >= OpaqueEnough) {
            canvasDepth = depth;
        }
    }

    AlphaBitmap picture_;
    std::vector<std::uint8_t> depth_;
};

} // namespace

AlphaBitmap ComposeWithDepth(Spr2SpriteFetcher& sprites, const CDrawGroup& group,
                             PixelBudget& budget, const std::string& what) {
    if (!group.Composite) {
        return {};
    }
    const int width = group.Composite->Width();
    const int height = group.Composite->Height();
    budget.Take(width, height, what);
    DepthCanvas canvas(width, height, what);
    for (const std::size_t k : DrawingOrder(group)) {
        // Tested before the fetch, so an entry that will not be placed costs no decoding or
        // budget.
        if (!InPlacementRange(group.OffsetsX[k], group.OffsetsY[k])) {
            continue;
        }
        const CSprite sprite = sprites.DecodeAllChannels(
            group.SpriteIds[k], static_cast<std::uint32_t>(group.SpriteIndices[k]),
            IsMirrored(group, k), budget);
        if (!sprite.ColorImage) {
            continue;
        }
        // OffsetsY is the bottom edge, so the height is taken off to find the top: offset -10,
        // height 50 and MinY -80 give row 20.
        canvas.Draw(sprite, group.OffsetsX[k] - group.MinX,
                    group.OffsetsY[k] - sprite.ColorImage->Height() - group.MinY);
    }
    return canvas.Take();
}

std::int64_t HeldPixels(const std::vector<CDrawGroup>& groups) {
    // Keyed by address, so a 64 x 32 image shared by two entries adds 2048 pixels once. Absent
    // images enter as null and are erased before the sum.
    std::set<const TBitmap*> images;
    for (const CDrawGroup& group : groups) {
        images.insert(group.Composite.get());
        for (const CSprite& sprite : group.Sprites) {
            for (const auto* image :
                 {sprite.ColorImage.get(), sprite.AlphaImage.get(), sprite.ZBufferImage.get()}) {
                images.insert(image);
            }
        }
    }
    images.erase(nullptr);
    std::int64_t pixels = 0;
    for (const TBitmap* image : images) {
        pixels += std::int64_t{image->Width()} * image->Height();
    }
    return pixels;
}

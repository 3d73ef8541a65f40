/*
 * Checks how overlapping sprites of a draw group are merged pixel by pixel, using depth and alpha.
 * Tiny sprites one pixel high are written into an IFF file in memory, and a table of cases places
 * them on top of each other. Each case is encoded as a DGRP body, decoded, composed and compared
 * with the expected row of colours and alphas. Two further tests cover a group without a composite
 * and the count of pixels held by decoded groups.
 */
#include "drawgroups/DepthCompositor.h"

#include "drawgroups/DgrpDecoder.h"
#include "iff/Limits.h"
#include "iff/MemoryChunkSource.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::Spr2Commands;
using testkit::Spr2Sprite;

// Red carries the palette index, so a wrong colour in a failure names the entry it came from.
constexpr TColor P(std::uint8_t c) {
    return RGB(c, 70, 50);
}

// One pixel: colour, depth and alpha byte (alpha level 8a - 1: 16 gives 127, 17 gives 135).
Spr2Sprite Pixel(std::uint8_t colour, std::uint8_t depth, std::uint8_t alpha) {
    Spr2Commands rows;
    // The order changes here: the row takes depth before colour, while this function takes colour
    // first.
    rows.Row().PixelsAlpha({{depth, colour, alpha}}).End();
    return {1, 1, 7, rows.Data()};
}

// SPR2 1, sprites by index:
//   0 near opaque, 1 far opaque, 2 invisible, 3 near at 127, 4 near at 135, 5 colour only,
//   6 two pixels (70 near, 80 far) without alpha, 7 two pixels of 90 at middle depth.
std::vector<Spr2Sprite> Sprites() {
    Spr2Commands colourOnly;
    colourOnly.Row().ColourOnly({60}).End();
    Spr2Commands nearFar;
    // Each pair is depth, then colour, and a smaller depth is nearer. Against the middle sprite's
    // 100, the pixel at 20 wins and the one at 200 loses.
    nearFar.Row().Pixels({{20, 70}, {200, 80}}).End();
    Spr2Commands middle;
    middle.Row().Pixels({{100, 90}, {100, 90}}).End();
    return {Pixel(10, 50, 32),
            Pixel(20, 100, 32),
            Pixel(30, 10, 0),
            Pixel(40, 10, 16),
            Pixel(50, 10, 17),
            Spr2Sprite(1, 1, 7, colourOnly.Data()),
            Spr2Sprite(2, 1, 7, nearFar.Data()),
            Spr2Sprite(2, 1, 7, middle.Data())};
}

struct Case {
    const char* Name;
    std::vector<DgrpEntry> Entries;
    std::uint32_t GroupFlags;
    // The canvas row, colour and alpha per pixel.
    std::vector<std::pair<TColor, std::uint8_t>> Expected;
};

std::vector<Case> Cases() {
    // Entries share x 0 and bottom edge 1, so the sprites overlap in the single row 0.
    const auto at = [](int sprite, int flags = 0) { return DgrpEntry(1, sprite, 0, 1, flags); };
    // The blended case puts red 40 at alpha 127 over red 20: 20 + 20 * 127 / 255 is 29.96, cut to
    // 29. Painting and taking the depth are separate: at 127 the near pixel leaves the depth
    // alone, so a far opaque one drawn later replaces it; at 135 it takes the depth and the later
    // one is hidden.
    return {
        {"near first, far behind it", {at(0), at(1)}, 0, {{P(10), 255}}},
        {"far first, near drawn over it", {at(1), at(0)}, 0, {{P(10), 255}}},
        {"drawing order reversed by the group's flags", {at(0), at(1)}, 0x40, {{P(10), 255}}},
        {"alpha 0 changes nothing", {at(1), at(2)}, 0, {{P(20), 255}}},
        {"alpha 127 blends over what lies behind", {at(1), at(3)}, 0, {{RGB(29, 70, 50), 255}}},
        {"alpha 127 keeps the depth far", {at(3), at(1)}, 0, {{P(20), 255}}},
        {"alpha 135 takes the depth", {at(4), at(1)}, 0, {{P(50), 135}}},
        {"a colour-only pixel lies in front", {at(0), at(5)}, 0, {{P(60), 255}}},
        {"and hides what comes later", {at(5), at(0)}, 0, {{P(60), 255}}},
        {"plain pair over the middle", {at(7), at(6)}, 0, {{P(70), 255}, {P(90), 255}}},
        {"mirrored pair: the depth mirrors too",
         {at(7), at(6, 1)},
         0,
         {{P(90), 255}, {P(70), 255}}},
        {"nothing painted stays transparent", {at(2)}, 0, {{clBlack, 0}}},
    };
}

TEST(DepthCompositor, DrawsTheNearerPixelsBlendedByTheirAlpha) {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(P(static_cast<std::uint8_t>(c)));
    }
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
    file.Chunk("SPR2", 1, "sprites", testkit::Spr2Body(Sprites(), 7));
    MemoryChunkSource source(file.Build());
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.Name);
        const auto body = testkit::DgrpBody({DgrpGroup(test.GroupFlags, test.Entries)});
        const CDGRPChunk chunk = DecodeDGRPChunk(source, testkit::BodyRecord("DGRP", body));
        ASSERT_EQ(chunk.DrawGroups.size(), 1U);
        // New for every case, so sprites kept or pixels spent by one case cannot affect the next.
        Spr2SpriteFetcher sprites(source);
        PixelBudget budget(MaxDecodePixels);
        const AlphaBitmap picture = ComposeWithDepth(sprites, chunk.DrawGroups[0], budget);
        // The loop below indexes Expected by x, so the widths must agree before it starts.
        ASSERT_EQ(picture.Width(), static_cast<int>(test.Expected.size()));
        ASSERT_EQ(picture.Height(), 1);
        for (int x = 0; x < picture.Width(); ++x) {
            const auto [colour, alpha] = test.Expected[static_cast<std::size_t>(x)];
            EXPECT_EQ(picture.AlphaAt(x, 0), alpha) << "x " << x;
            // A fully transparent pixel has no meaningful colour; the table's clBlack is never
            // compared.
            if (alpha != 0) {
                EXPECT_EQ(picture.ColorAt(x, 0), colour) << "x " << x;
            }
        }
    }
}

TEST(DepthCompositor, AGroupWithoutACompositeGivesNoPicture) {
    MemoryChunkSource source(testkit::IffWriter().Build());
    Spr2SpriteFetcher sprites(source);
    PixelBudget budget(MaxDecodePixels);
    // A default group has a null Composite, which must give an empty picture and not be
    // dereferenced.
    EXPECT_EQ(ComposeWithDepth(sprites, CDrawGroup{}, budget).Width(), 0);
}

TEST(DepthCompositor, HeldPixelsCountsEachImageOnceHoweverManyEntriesShareIt) {
    testkit::IffWriter file;
    // One palette colour is enough, since only image sizes are counted here.
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clWhite}));
    file.Chunk("SPR2", 1, "sprites", testkit::Spr2Body(Sprites(), 7));
    MemoryChunkSource source(file.Build());
    // Sprite 7 is 2 x 1, sprite 0 is 1 x 1; the first group places sprite 7 twice.
    const auto at = [](int sprite, int x) { return DgrpEntry(1, sprite, x, 1); };
    // Sprite 7 at x 0 and x 1 spans three columns, hence the first composite of 3 pixels. It is
    // placed three times over two groups, yet its own 2 pixels count once.
    const auto body = testkit::DgrpBody(
        {DgrpGroup(0, {at(7, 0), at(7, 1)}), DgrpGroup(0, {at(7, 0), at(0, 0)}), DgrpGroup(0)});
    const CDGRPChunk chunk = DecodeDGRPChunk(source, testkit::BodyRecord("DGRP", body));
    ASSERT_EQ(chunk.DrawGroups.size(), 3U);
    // Composites of 3 and 2 pixels, sprite 7 once, sprite 0 once; the empty group holds none.
    EXPECT_EQ(HeldPixels(chunk.DrawGroups), 3 + 2 + 2 + 1);
    EXPECT_EQ(HeldPixels({}), 0);
}

} // namespace

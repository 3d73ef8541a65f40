/*
 * Builds the palette, sprite and draw-group seeds in memory. Small helpers first make a body for
 * each format, and the public functions then either keep it as it is or copy it and overwrite a
 * field with a false value. Except for the palette seeds, which are bare bodies, the result is
 * wrapped in an IFF file, nearly always with two palettes in front. The chunk ids tie these pieces
 * together, so sprites and draw groups have something to refer to.
 */
#include "Seeds.h"

#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"

using testkit::Bytes;

namespace {

constexpr std::uint16_t PaletteId = 1;
constexpr std::uint16_t OtherPaletteId = 2;
constexpr std::uint16_t SpritesId = 128;

// Every SPR2 command once: rows, both pixel kinds, colour only, skips, row skips, the end.
Bytes Spr2AllCommands() {
    // The first row covers 2 + 1 + 2 = 5 pixels, and the four rows include the skipped one, which
    // matches the 5 by 4 sprite that uses these commands.
    testkit::Spr2Commands rows;
    rows.Row().Pixels({{10, 1}, {20, 2}}).Skip(1).PixelsAlpha({{5, 3, 31}, {6, 4, 8}});
    rows.Row().ColourOnly({5, 6, 7}).SkipRows(1).Row().Word(7, 0).Pixels({{1, 8}}).End();
    return rows.Data();
}

Bytes Spr2Sprites(std::uint32_t version = 1000) {
    testkit::Spr2Commands tiny;
    tiny.Row().ColourOnly({9}).End();
    // The third sprite reuses the 5 by 4 commands with a size of 3 by 2, so its rows run past its
    // own edges.
    return testkit::Spr2Body({testkit::Spr2Sprite(5, 4, 0, Spr2AllCommands()),
                              testkit::Spr2Sprite(1, 1, OtherPaletteId, tiny.Data()),
                              testkit::Spr2Sprite(3, 2, 0xA3A3, Spr2AllCommands(), 1)},
                             PaletteId, version);
}

std::vector<testkit::SprSharpSprite> SprSharpFrames() {
    using testkit::SprSharpRow;
    // Width is 1 + 2 + 3 = 6 in the first row. One blank row and two more rows, the last one
    // empty, bring the height to 4.
    testkit::SprSharpCommands rows;
    rows.Start().Row(SprSharpRow().Transparent(1).Repeat(2, 7).Pixels({1, 2, 3})).BlankRows(1);
    rows.Start(0x10).Row(SprSharpRow().Pixels({4, 5}).Command(0x77, 3)).Row({}).End();
    testkit::SprSharpCommands plain;
    plain.Row(SprSharpRow().Pixels({9, 9})).End();
    return {testkit::SprSharpSprite(6, 4, rows.Data()),
            testkit::SprSharpSprite(2, 1, plain.Data())};
}

Bytes SprSharpSprites(std::uint32_t version = 504, bool bigEndian = false) {
    return testkit::SprSharpBody(SprSharpFrames(), PaletteId, version, bigEndian);
}

// Mixes entries that resolve with ones that don't: 999 matches no sprite chunk in these seeds, and
// sprite 7 is past the three in Spr2Sprites. The last group has no entries.
Bytes DrawGroups(std::uint16_t version = 20004) {
    using testkit::DgrpEntry;
    using testkit::DgrpGroup;
    DgrpEntry skipped(SpritesId, 1, 2, 1, 1);
    skipped.Type = -1;
    return testkit::DgrpBody(
        {
            DgrpGroup(0x10, {DgrpEntry(SpritesId, 0, -3, 4), skipped}, 3),
            DgrpGroup(0x01, {DgrpEntry(SpritesId, 2, 0, 0), DgrpEntry(SpritesId, 0, 1024, 0)}, 1),
            DgrpGroup(0x40, {DgrpEntry(999, 0, 0, 0), DgrpEntry(SpritesId, 7, 0, 0)}, 2),
            DgrpGroup(0),
        },
        version);
}

// A file with both palettes and the given chunks after them.
Bytes WithPalettes(const std::vector<testkit::ChunkSpec>& chunks) {
    testkit::IffWriter file;
    file.Chunk("PALT", PaletteId, "colours", SeedPalette());
    file.Chunk("PALT", OtherPaletteId, "short colours", SeedPalette(20));
    for (const auto& chunk : chunks) {
        file.Chunk(chunk);
    }
    return file.Build();
}

// Takes the body by value, so a caller can pass a named buffer and still keep its own copy.
testkit::ChunkSpec SeedChunk(std::string type, std::uint32_t id, Bytes body) {
    testkit::ChunkSpec chunk;
    chunk.Type = std::move(type);
    chunk.Id = id;
    chunk.Label = "seed";
    chunk.Body = std::move(body);
    return chunk;
}

} // namespace

Bytes SeedPalette(std::size_t entries) {
    std::vector<TColor> colours;
    // All 256 colours are built whatever the entry count, which goes to the writer separately.
    // Colour 200, for example, is RGB(200, 55, 100).
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(RGB(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                              static_cast<std::uint8_t>(c / 2)));
    }
    return testkit::PaltBody(colours, entries);
}

SeedSet PaletteSeeds() {
    return {{"full", SeedPalette()}, {"short", SeedPalette(7)}, {"header-only", SeedPalette(0)}};
}

SeedSet Spr2Seeds() {
    Bytes lyingCount = Spr2Sprites();
    // The real count of 3 becomes 4294967295 while the body keeps its length.
    testkit::PutU32LE(lyingCount, 4, 0xFFFFFFFFU);
    Bytes badOffset = Spr2Sprites();
    // Only the second sprite's offset is changed, so the first and third stay reachable.
    testkit::PutU32LE(badOffset, testkit::SpriteOffsetField(1), 0x7FFFFFF0U);
    return {
        {"sprites", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites())})},
        {"lying-count", WithPalettes({SeedChunk("SPR2", SpritesId, lyingCount)})},
        {"offset-past-body", WithPalettes({SeedChunk("SPR2", SpritesId, badOffset)})},
        {"no-palette",
         testkit::IffWriter().Chunk("SPR2", SpritesId, "alone", Spr2Sprites()).Build()},
        {"online-form", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites(1001))})},
    };
}

SeedSet SprSharpSeeds() {
    Bytes lyingCount = SprSharpSprites();
    // This is the largest positive signed 32-bit value, so the count stays positive even when read
    // as signed.
    testkit::PutU32LE(lyingCount, 4, 0x7FFFFFFFU);
    return {
        {"sprites", WithPalettes({SeedChunk("SPR#", 200, SprSharpSprites())})},
        {"lying-count", WithPalettes({SeedChunk("SPR#", 200, lyingCount)})},
        {"version-502",
         WithPalettes({SeedChunk("SPR#", 201, testkit::SprSharpBody({}, 4096, 502))})},
        {"big-endian", WithPalettes({SeedChunk("SPR#", 202, SprSharpSprites(505, true))})},
        {"online-form", WithPalettes({SeedChunk("SPR#", 203, SprSharpSprites(1001))})},
    };
}

SeedSet DgrpSeeds() {
    // Four bytes of 0xFF turn the count of 4 groups into 4294967295, the same in either byte
    // order.
    Bytes manyGroups = DrawGroups();
    // The group count sits after the 2-byte version.
    for (std::size_t i = 2; i < 6; ++i) {
        manyGroups[i] = 0xFF;
    }
    // Each file carries the SPR2 chunk under SpritesId, the id the draw-group entries name.
    // Changing one without the other would leave those entries unresolved.
    return {
        {"house", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                                SeedChunk("DGRP", 100, DrawGroups())})},
        {"lying-group-count", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                                            SeedChunk("DGRP", 100, manyGroups)})},
        {"empty-old-layout",
         WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                       SeedChunk("DGRP", 101, testkit::DgrpBody({testkit::DgrpGroup(0)}, 20000))})},
        {"layout-20000", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                                       SeedChunk("DGRP", 102, DrawGroups(20000))})},
        {"layout-20001", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                                       SeedChunk("DGRP", 103, DrawGroups(20001))})},
        {"layout-20003", WithPalettes({SeedChunk("SPR2", SpritesId, Spr2Sprites()),
                                       SeedChunk("DGRP", 104, DrawGroups(20003))})},
    };
}

/*
 * Checks the decoding of DGRP chunks: reading the records in four version layouts, fetching the
 * sprites they name, and drawing each group's composite. The fixture writes a palette and two
 * sprite chunks to a temporary file, while the DGRP body is built in memory and handed over as a
 * record, so a test can vary or cut it freely. Decoding then looks up sprites in the file by chunk
 * id and index. Expected positions follow from one rule: an entry gives its sprite's left and
 * bottom edges. Two tests call the record reader alone, which needs no file.
 */
#include "drawgroups/DgrpDecoder.h"

#include "iff/FileChunkSource.h"

#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::DgrpBody;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::PixelRows;
using testkit::Spr2Commands;
using testkit::Spr2Sprite;

constexpr TColor F = clFuchsia;
// Colour c is RGB(c, 70, 50), except entry 3, which is fuchsia itself.
constexpr std::uint8_t FuchsiaEntry = 3;
// Fuchsia is also the composite's transparent colour, so a pixel painted with entry 3 must act
// like one that was never painted.
constexpr TColor C(std::uint8_t c) {
    return c == FuchsiaEntry ? clFuchsia : RGB(c, 70, 50);
}

// Rows of `colour`; `hole` is left unpainted, `fuchsiaAt` gets the palette's fuchsia entry.
Bytes Solid(int width, int height, std::uint8_t colour, std::pair<int, int> hole = {-1, -1},
            std::pair<int, int> fuchsiaAt = {-1, -1}) {
    Spr2Commands rows;
    for (int y = 0; y < height; ++y) {
        rows.Row();
        for (int x = 0; x < width; ++x) {
            // The default of (-1, -1) matches no pixel, so a plain call paints every one.
            if (std::pair{x, y} == hole) {
                rows.Skip(1);
            } else {
                rows.ColourOnly({std::pair{x, y} == fuchsiaAt ? FuchsiaEntry : colour});
            }
        }
    }
    return rows.End().Data();
}

// SPR2 100: a 20 x 30 sprite of colour 1. SPR2 200: sprite 0, 10 x 10 of colour 1; sprite 1,
// 10 x 10 of colour 2 with a hole at (0, 0) and a fuchsia pixel at (1, 1); sprite 2, 2 x 1
// of colours 4, 5.
class DgrpTest : public ::testing::Test {
protected:
    // The sprites name palette 7, so it has to be in the same file for their colours to resolve.
    void SetUp() override {
        std::vector<TColor> colours;
        for (unsigned c = 0; c < 256; ++c) {
            colours.push_back(C(static_cast<std::uint8_t>(c)));
        }
        Spr2Commands pair;
        pair.Row().ColourOnly({4, 5}).End();
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR2", 100, "big",
                   testkit::Spr2Body({Spr2Sprite(20, 30, 7, Solid(20, 30, 1))}, 7));
        file.Chunk("SPR2", 200, "small",
                   testkit::Spr2Body({Spr2Sprite(10, 10, 7, Solid(10, 10, 1)),
                                      Spr2Sprite(10, 10, 7, Solid(10, 10, 2, {0, 0}, {1, 1})),
                                      Spr2Sprite(2, 1, 7, pair.Data())},
                                     7));
        file.WriteTo(temp.Path());
    }
    CDGRPChunk Decode(Bytes body) {
        // The path only serves to find sprites and palettes; the DGRP chunk itself is not in that
        // file.
        return DecodeDGRPChunk(temp.Path(), testkit::BodyRecord("DGRP", std::move(body)));
    }
    // The one group of a body that must decode.
    CDrawGroup DecodeGroup(const DgrpGroup& group) {
        const CDGRPChunk chunk = Decode(DgrpBody({group}));
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // These checks therefore carry on, and the last line guards against an empty list.
        EXPECT_EQ(chunk.GroupCount, 1U);
        EXPECT_EQ(chunk.DrawGroups.size(), 1U);
        return chunk.DrawGroups.empty() ? CDrawGroup{} : chunk.DrawGroups[0];
    }

    testkit::TempFile temp;
};

TEST_F(DgrpTest, PlacesOneSpriteByItsLeftAndBottomEdges) {
    // Left edge 10 and bottom edge 50: with a height of 30 the top lies at 50 - 30 = 20, the MinY
    // expected below.
    DgrpEntry entry(100, 0, 10, 50);
    entry.Word5 = -5;
    entry.Word7 = 7;
    entry.Word8 = 8;
    const CDGRPChunk chunk = Decode(DgrpBody({DgrpGroup(0, {entry}, 77)}));
    EXPECT_EQ(chunk.Version, 20004U);
    ASSERT_EQ(chunk.GroupCount, 1U);
    const CDrawGroup& group = chunk.DrawGroups.at(0);
    EXPECT_EQ(group.GroupParam, 77U);
    EXPECT_EQ(group.EntryCount, 1U);
    EXPECT_EQ(group.SpriteIds, std::vector<std::int32_t>{100});
    EXPECT_EQ(group.SpriteIndices, std::vector<std::int32_t>{0});
    EXPECT_EQ(group.OffsetsX, std::vector<std::int32_t>{10});
    EXPECT_EQ(group.OffsetsY, std::vector<std::int32_t>{50});
    EXPECT_EQ(group.Words5, std::vector<std::int32_t>{-5});
    EXPECT_EQ(group.EntryFlags, std::vector<std::int32_t>{0});
    EXPECT_EQ(group.Words7, std::vector<std::int32_t>{7});
    EXPECT_EQ(group.Words8, std::vector<std::int32_t>{8});
    ASSERT_EQ(group.Sprites.size(), 1U);
    EXPECT_EQ(group.Sprites[0].PaletteUsed, 7);
    EXPECT_TRUE(group.Sprites[0].ColorImage->Transparent);
    EXPECT_EQ(group.MinX, 10);
    EXPECT_EQ(group.MinY, 20);
    ASSERT_TRUE(group.Composite);
    // With a single entry the composite is cropped to that sprite, so both images must match pixel
    // for pixel.
    EXPECT_EQ(PixelRows(*group.Composite), PixelRows(*group.Sprites[0].ColorImage));
    EXPECT_EQ(group.Composite->Width(), 20);
    EXPECT_EQ(group.Composite->Height(), 30);
    EXPECT_TRUE(group.Composite->Transparent);
    EXPECT_EQ(group.Composite->TransparentColor, clFuchsia);
}

TEST_F(DgrpTest, GroupFlagsBits0And6DrawTheFirstEntryOnTop) {
    // Either of the two bits is enough. 0xFFFFFFBE sets every bit except these two and must leave
    // the order alone; 0x80000001 shows that a high bit does no harm.
    const struct {
        std::uint32_t Flags;
        bool FirstOnTop;
    } cases[] = {{0, false},   {0x01, true},        {0x40, true},
                 {0x41, true}, {0xFFFFFFBE, false}, {0x80000001, true}};
    for (const auto& c : cases) {
        // The first sprite covers x 0 to 9 and y -10 to -1, the second x 5 to 14 and y -5 to 4.
        // Together they make a 15 x 15 canvas with its top at -10, on which the second starts at
        // (5, 5).
        const CDrawGroup group =
            DecodeGroup(DgrpGroup(c.Flags, {DgrpEntry(200, 0, 0, 0), DgrpEntry(200, 1, 5, 5)}));
        EXPECT_EQ(group.MinX, 0);
        EXPECT_EQ(group.MinY, -10);
        ASSERT_TRUE(group.Composite);
        const TBitmap& image = *group.Composite;
        ASSERT_EQ(image.Width(), 15);
        ASSERT_EQ(image.Height(), 15);
        SCOPED_TRACE(c.Flags);
        EXPECT_EQ(image.Pixel(0, 0), C(1));
        EXPECT_EQ(image.Pixel(14, 14), C(2));
        // This corner and the next one lie inside the canvas but under neither sprite, so they
        // keep the transparent colour.
        EXPECT_EQ(image.Pixel(12, 2), F);
        EXPECT_EQ(image.Pixel(2, 12), F);
        EXPECT_EQ(image.Pixel(7, 7), c.FirstOnTop ? C(1) : C(2)) << "in the overlap";
        // Canvas (5, 5) is the second sprite's own (0, 0). The first sprite shows here whichever
        // is on top.
        EXPECT_EQ(image.Pixel(5, 5), C(1)) << "the second sprite's hole";
        EXPECT_EQ(image.Pixel(6, 6), C(1)) << "the second sprite's fuchsia pixel";
    }
}

TEST_F(DgrpTest, OnlyEntriesWithinPlusMinus1023ArePlacedButAllKeepTheirPlace) {
    // The limit applies to x and y separately and includes 1023 itself. The last case uses the
    // extremes of the type, where careless arithmetic on the offsets would overflow.
    const struct {
        std::int32_t X;
        std::int32_t Y;
        bool Placed;
    } cases[] = {{1023, 0, true},  {-1023, 0, true},  {0, 1023, true},
                 {0, -1023, true}, {1024, 0, false},  {-1024, 0, false},
                 {0, 1024, false}, {0, -1024, false}, {INT32_MIN, INT32_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y));
        // The second entry at (0, 0) is always placed, so there is a composite even when the first
        // entry is left out.
        const CDrawGroup group =
            DecodeGroup(DgrpGroup(0, {DgrpEntry(200, 2, c.X, c.Y), DgrpEntry(200, 2, 0, 0)}));
        ASSERT_EQ(group.Sprites.size(), 2U);
        EXPECT_TRUE(group.Sprites[0].ColorImage) << "fetched even when not placed";
        EXPECT_EQ(group.OffsetsX[0], c.X);
        EXPECT_EQ(group.OffsetsY[0], c.Y);
        // The canvas spans both sprites. For x = -1023, left is -1023 and the width 0 + 2 + 1023 =
        // 1025; for y = 1023, top is -1 and the height 1023 + 1 = 1024. An entry that is not
        // placed leaves the 2 x 1 canvas of the other.
        const int left = c.Placed ? std::min(c.X, 0) : 0;
        const int top = c.Placed ? std::min(c.Y, 0) - 1 : -1;
        EXPECT_EQ(group.MinX, left);
        EXPECT_EQ(group.MinY, top);
        ASSERT_TRUE(group.Composite);
        EXPECT_EQ(group.Composite->Width(), c.Placed ? std::max(c.X, 0) + 2 - left : 2);
        EXPECT_EQ(group.Composite->Height(), c.Placed ? std::max(c.Y, 0) - top : 1);
        // For an entry that is not placed, this point falls outside the small canvas, where Pixel
        // gives clInvalid.
        EXPECT_EQ(group.Composite->Pixel(c.X - left, c.Y - 1 - top), c.Placed ? C(4) : clInvalid);
    }
}

TEST_F(DgrpTest, AMirroredEntryIsPlacedByItsLeftEdgeWithItsImageMirrored) {
    // Only bit 0 mirrors: -2 has it clear and stays plain, -1 has it set. MinX stays 3 either way,
    // as mirroring turns the image within its own box.
    const struct {
        std::int32_t Flags;
        testkit::PixelGrid Expected;
    } cases[] = {
        {0, {{C(4), C(5)}}}, {1, {{C(5), C(4)}}}, {-2, {{C(4), C(5)}}}, {-1, {{C(5), C(4)}}}};
    for (const auto& c : cases) {
        const CDrawGroup group = DecodeGroup(DgrpGroup(0, {DgrpEntry(200, 2, 3, 9, c.Flags)}));
        EXPECT_EQ(group.MinX, 3);
        EXPECT_EQ(group.MinY, 8);
        ASSERT_TRUE(group.Composite);
        EXPECT_EQ(PixelRows(*group.Composite), c.Expected) << "flags " << c.Flags;
    }
}

// Each version in its own layout: read with one layout for all, the old ones garble (20000
// and 20001) or come out empty (20001 and 20003 were not read at all).
TEST_F(DgrpTest, EveryVersionReadsItsOwnLayoutToTheSameGroups) {
    // This entry carries a depth word and a type, the two fields that not every layout stores.
    DgrpEntry mirrored(200, 2, 4, 4, 1);
    mirrored.Word5 = testkit::FloatWord(1.5F);
    mirrored.Type = -1;
    // The empty group stands in the middle on purpose: if its header were read at the wrong size,
    // the group after it would come out wrong.
    const std::vector<DgrpGroup> groups{DgrpGroup(0x40, {DgrpEntry(200, 0, -5, 3), mirrored}, 3),
                                        DgrpGroup(0x10, {}, 1),
                                        DgrpGroup(1, {DgrpEntry(100, 0, 0, 0)}, 2)};
    const CDGRPChunk newest = Decode(DgrpBody(groups, 20004));
    // Version 20004, the yardstick, stores the depth word but no type, like 20003.
    const struct {
        std::uint16_t Version;
        bool Depth;
        bool Types;
    } layouts[] = {{20000, false, true}, {20001, true, true}, {20003, true, false}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.Version);
        const CDGRPChunk chunk = Decode(DgrpBody(groups, layout.Version));
        EXPECT_EQ(chunk.Version, layout.Version);
        ASSERT_EQ(chunk.GroupCount, 3U);
        for (std::size_t i = 0; i < 3; ++i) {
            const CDrawGroup& a = chunk.DrawGroups[i];
            const CDrawGroup& b = newest.DrawGroups[i];
            EXPECT_EQ(a.GroupFlags, b.GroupFlags);
            EXPECT_EQ(a.GroupParam, b.GroupParam);
            EXPECT_EQ(a.EntryCount, b.EntryCount);
            EXPECT_EQ(a.SpriteIds, b.SpriteIds);
            EXPECT_EQ(a.SpriteIndices, b.SpriteIndices);
            EXPECT_EQ(a.OffsetsX, b.OffsetsX);
            EXPECT_EQ(a.OffsetsY, b.OffsetsY);
            EXPECT_EQ(a.EntryFlags, b.EntryFlags);
            EXPECT_EQ(a.MinX, b.MinX);
            EXPECT_EQ(a.MinY, b.MinY);
            // Must stop the test on a mismatch, because both pointers are dereferenced next. For
            // the empty group both are null.
            ASSERT_EQ(a.Composite == nullptr, b.Composite == nullptr);
            if (a.Composite) {
                EXPECT_EQ(PixelRows(*a.Composite), PixelRows(*b.Composite)) << "drawn as today";
            }
        }
        const CDrawGroup& first = chunk.DrawGroups[0];
        // A layout without the depth word still fills its list, with 0, so that the lists keep one
        // value per entry. The type list is left empty instead when the layout has no types.
        EXPECT_EQ(first.Words5[1], layout.Depth ? testkit::FloatWord(1.5F) : 0);
        const std::vector<std::int32_t> types =
            layout.Types ? std::vector<std::int32_t>{-3, -1} : std::vector<std::int32_t>{};
        EXPECT_EQ(first.EntryTypes, types);
    }
    EXPECT_EQ(newest.DrawGroups[0].GroupParam, 3U);
    EXPECT_TRUE(newest.DrawGroups[0].EntryTypes.empty());
    EXPECT_EQ(newest.DrawGroups[2].EntryCount, 1U) << "read right after the empty group's header";
    EXPECT_FALSE(newest.DrawGroups[1].Composite);
    EXPECT_TRUE(newest.DrawGroups[1].Sprites.empty());
}

// The old layouts' 16-bit fields are signed where they place a sprite or name its type.
TEST(DgrpRecords, TheOldLayoutsFieldsAreStoredInSixteenBits) {
    // Fields are little-endian: 0x20, 0x4E is 0x4E20, or 20000, and 0xFD, 0xFF is 0xFFFD, or -3
    // when read as signed. Reading these as unsigned would give type 65533 and x 65531.
    const Bytes body = {0x20, 0x4E, 1,    0,                 // 20000, one group
                        1,    0,    0x04, 3,                 // one entry, right front, near
                        0xFD, 0xFF, 0x34, 0x12, 2,    0,     // type -3, sprite 0x1234, frame 2
                        1,    0,    0xFB, 0xFF, 0xFF, 0x7F}; // mirrored, x -5, y 32767
    const CDGRPChunk records = ReadDrawGroupRecords(body);
    ASSERT_EQ(records.GroupCount, 1U);
    const CDrawGroup& group = records.DrawGroups[0];
    EXPECT_EQ(group.GroupFlags, 0x04U);
    EXPECT_EQ(group.GroupParam, 3U);
    EXPECT_EQ(group.EntryTypes, std::vector<std::int32_t>{-3});
    EXPECT_EQ(group.SpriteIds, std::vector<std::int32_t>{0x1234});
    EXPECT_EQ(group.SpriteIndices, std::vector<std::int32_t>{2});
    EXPECT_EQ(group.EntryFlags, std::vector<std::int32_t>{1});
    EXPECT_EQ(group.OffsetsX, std::vector<std::int32_t>{-5});
    // Reading keeps an offset far beyond the placement limit of 1023; that limit matters only when
    // the group is drawn.
    EXPECT_EQ(group.OffsetsY, std::vector<std::int32_t>{32767});
    EXPECT_EQ(group.Words5, std::vector<std::int32_t>{0});
}

TEST_F(DgrpTest, RejectsOtherVersionsAndEmptyOrShortHeaders) {
    // Its header part is 18 bytes: 6 for version and group count, 12 for the group. The cuts at 5
    // and 17 bytes below therefore each end one byte short of a complete header.
    const Bytes good = DgrpBody({DgrpGroup(0, {DgrpEntry(100, 0, 0, 0)})});
    for (const Bytes& body :
         {DgrpBody({DgrpGroup(0)}, 20002), DgrpBody({DgrpGroup(0)}, 0), DgrpBody({}),
          DgrpBody({}, 20000), Bytes{0x20, 0x4E, 1}, DgrpBody({DgrpGroup(0)}, 20004, 0), Bytes{},
          Bytes(good.begin(), good.begin() + 5), Bytes(good.begin(), good.begin() + 17)}) {
        const CDGRPChunk chunk = Decode(body);
        // A rejected body gives a chunk with nothing filled in, so even a known version reads 0
        // when no whole group follows it.
        EXPECT_EQ(chunk.Version, 0U) << body.size() << " bytes";
        EXPECT_EQ(chunk.GroupCount, 0U);
        EXPECT_TRUE(chunk.DrawGroups.empty());
    }
}

TEST_F(DgrpTest, AShortBodyKeepsTheGroupsAndEntriesWhollyPresent) {
    const std::vector<DgrpGroup> groups{
        DgrpGroup(0, {DgrpEntry(200, 0, 0, 10)}),
        DgrpGroup(0, {DgrpEntry(200, 0, 0, 10), DgrpEntry(200, 0, 5, 10)})};
    // Sizes in bytes, which the lengths below are computed from. If a layout changes, its row here
    // has to change too.
    const struct {
        std::uint16_t Version;
        std::size_t Head;  // version and group count
        std::size_t Group; // a group's header
        std::size_t Entry;
    } layouts[] = {{20004, 6, 12, 32}, {20003, 6, 12, 24}, {20001, 4, 4, 16}, {20000, 4, 4, 12}};
    for (const auto& l : layouts) {
        const Bytes full = DgrpBody(groups, l.Version);
        // End of the first group with its one entry: 6 + 12 + 32 = 50 bytes in version 20004, and
        // 4 + 4 + 12 = 20 in version 20000.
        const std::size_t first = l.Head + l.Group + l.Entry;
        // In version 20004 the full body has 126 bytes. 125 lose the last entry; 62 keep the
        // second group's header with no entry; 61 lose that group; 49 keep the first group's
        // header only. Counts report what was read, not what the header fields claim.
        const struct {
            std::size_t Length;
            std::vector<std::uint32_t> EntryCounts;
        } cases[] = {
            {full.size(), {1, 1 + 1}},  {full.size() - 1, {1, 1}}, {first + l.Group, {1, 0}},
            {first + l.Group - 1, {1}}, {first - 1, {0}},
        };
        for (const auto& c : cases) {
            const CDGRPChunk chunk =
                Decode(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.Length)));
            SCOPED_TRACE(std::to_string(l.Version) + ": " + std::to_string(c.Length));
            ASSERT_EQ(chunk.GroupCount, c.EntryCounts.size());
            ASSERT_EQ(chunk.DrawGroups.size(), c.EntryCounts.size());
            for (std::size_t i = 0; i < c.EntryCounts.size(); ++i) {
                const CDrawGroup& group = chunk.DrawGroups[i];
                EXPECT_EQ(group.EntryCount, c.EntryCounts[i]);
                EXPECT_EQ(group.OffsetsX.size(), c.EntryCounts[i]);
                EXPECT_EQ(group.Sprites.size(), c.EntryCounts[i]);
                // A group that lost its entries has no composite at all, rather than an empty one.
                EXPECT_EQ(group.Composite != nullptr, c.EntryCounts[i] != 0);
            }
        }
        // One byte less drops the second group's entry at x 5, so its composite is 10 wide instead
        // of 15. The loop has already asserted that two groups remain at this length.
        const CDGRPChunk cut = Decode(Bytes(full.begin(), full.end() - 1));
        ASSERT_TRUE(cut.DrawGroups[1].Composite);
        EXPECT_EQ(cut.DrawGroups[1].Composite->Width(), 10);
        // The flag is what tells a caller that entries were dropped, since the counts are already
        // lowered to match.
        EXPECT_TRUE(cut.CutShort);
        EXPECT_FALSE(Decode(full).CutShort);
    }
}

TEST_F(DgrpTest, HugeCountsOnATinyBodyReadOnlyWhatIsThere) {
    DgrpGroup group(0, {DgrpEntry(200, 0, 0, 10)});
    // Overrides the stored count while one entry is actually written. Reserving memory by this
    // field, or multiplying it by the 32-byte entry size in 32 bits, would go wrong.
    group.EntryCountField = 0xFFFFFFFF;
    const CDGRPChunk chunk = Decode(DgrpBody({group}, 20004, 0xFFFFFFFF));
    ASSERT_EQ(chunk.GroupCount, 1U);
    EXPECT_EQ(chunk.DrawGroups[0].EntryCount, 1U);
    ASSERT_TRUE(chunk.DrawGroups[0].Composite);
    EXPECT_EQ(chunk.DrawGroups[0].Composite->Width(), 10);
}

TEST_F(DgrpTest, EntriesWhoseSpriteDoesNotDecodeHaveNoSizeAndKeepTheirPlace) {
    // Three ways to fail: no chunk 999, index 3 in a chunk with sprites 0 to 2, and a negative
    // index. Their offsets of -500 and 500 must not stretch the canvas, so only the last entry
    // sets MinX 1 and MinY 1 - 1 = 0.
    const CDrawGroup group =
        DecodeGroup(DgrpGroup(0, {DgrpEntry(999, 0, -500, -500), DgrpEntry(200, 3, 500, 500),
                                  DgrpEntry(200, -1, 0, 0), DgrpEntry(200, 2, 1, 1)}));
    ASSERT_EQ(group.EntryCount, 4U);
    ASSERT_EQ(group.Sprites.size(), 4U);
    EXPECT_FALSE(group.Sprites[0].ColorImage);
    EXPECT_FALSE(group.Sprites[1].ColorImage);
    EXPECT_FALSE(group.Sprites[2].ColorImage);
    EXPECT_EQ(group.Sprites[0].PaletteUsed, -1);
    // The good entry is still at index 3: failed ones keep a slot without an image, so the
    // parallel lists stay aligned.
    EXPECT_EQ(group.SpriteIds[3], 200);
    EXPECT_EQ(group.MinX, 1);
    EXPECT_EQ(group.MinY, 0);
    ASSERT_TRUE(group.Composite);
    EXPECT_EQ(PixelRows(*group.Composite), (testkit::PixelGrid{{C(4), C(5)}}));

    // The first entry has no sprite, and the second has one but lies beyond the limit. With
    // entries present but none drawable, the composite is an empty bitmap and not null, unlike
    // that of a group without entries.
    const CDrawGroup nothing =
        DecodeGroup(DgrpGroup(0, {DgrpEntry(999, 0, 0, 0), DgrpEntry(200, 0, 2000, 0)}));
    EXPECT_EQ(nothing.EntryCount, 2U);
    ASSERT_TRUE(nothing.Composite);
    EXPECT_TRUE(nothing.Composite->Empty());
    EXPECT_EQ(nothing.Composite->Width(), 0);
    EXPECT_EQ(nothing.Composite->Height(), 0);
}

} // namespace

namespace {

TEST_F(DgrpTest, EntriesNamingOneSpriteShareItsDecodeAndTheFileIsIndexedOnce) {
    std::vector<DgrpEntry> entries;
    for (int k = 0; k < 64; ++k) {
        // The pattern repeats every four entries: sprite 0 mirrored, sprite 1, sprite 0 plain,
        // sprite 1. The 128 entries of both groups thus need just three different images.
        entries.emplace_back(200, k % 2, k, 10, k % 4 == 0 ? 1 : 0);
    }
    const Bytes body = DgrpBody({DgrpGroup(0, entries), DgrpGroup(0, entries)});
    FileChunkIndex index(temp.Path());
    FileLookupSource lookups(index);
    const CDGRPChunk chunk = DecodeDGRPChunk(lookups, testkit::BodyRecord("DGRP", body));
    ASSERT_EQ(chunk.GroupCount, 2U);
    // Both groups and the palette lookups share one index, so the file is scanned once however
    // many entries ask for a sprite.
    EXPECT_EQ(index.Passes(), 1);
    const auto& sprites = chunk.DrawGroups[0].Sprites;
    const auto& again = chunk.DrawGroups[1].Sprites;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(sprites[k].ColorImage);
        // Same sprite, same mirroring: one decode.
        EXPECT_EQ(sprites[k].ColorImage, sprites[k % 4].ColorImage);
        // Sharing reaches across groups, so the second group reuses the images of the first.
        EXPECT_EQ(again[k].ColorImage, sprites[k].ColorImage);
    }
    EXPECT_NE(sprites[0].ColorImage, sprites[2].ColorImage) << "mirrored and plain differ";
    EXPECT_NE(sprites[1].ColorImage, sprites[2].ColorImage) << "other sprite of the chunk";
}

TEST(DgrpRecords, ReadingTakesTheFieldsWithoutFetchingAnything) {
    const Bytes body = DgrpBody({DgrpGroup(0x40, {DgrpEntry(5, 1, -3, 7, 1)}, 9)}, 20000);
    // The function takes only bytes, with no source to look sprites up in, so sprite chunk 5 need
    // not exist.
    const CDGRPChunk records = ReadDrawGroupRecords(body);
    EXPECT_EQ(records.Version, 20000U);
    ASSERT_EQ(records.GroupCount, 1U);
    const CDrawGroup& group = records.DrawGroups[0];
    EXPECT_EQ(group.GroupFlags, 0x40U);
    EXPECT_EQ(group.GroupParam, 9U);
    EXPECT_EQ(group.EntryCount, 1U);
    EXPECT_EQ(group.SpriteIds, std::vector<std::int32_t>{5});
    EXPECT_EQ(group.OffsetsX, std::vector<std::int32_t>{-3});
    // The slot for the sprite is already there, without an image, so the list lines up with the
    // other fields before anything is fetched or drawn.
    ASSERT_EQ(group.Sprites.size(), 1U);
    EXPECT_FALSE(group.Sprites[0].ColorImage);
    EXPECT_FALSE(group.Composite);
}

} // namespace

/*
 * Decodes sprites and palettes whose headers claim huge sizes or counts, and checks that the peak
 * heap follows the bytes present or the pixel limits instead of the claims. Each test builds a
 * body, stores it in a file beside whatever palette it needs, and only then opens the PeakScope.
 * The decoders are reached through a chunk record, through the file and a chunk id, or both.
 */
#include "AllocationTracker.h"
#include "HostileFile.h"

#include "iff/FileChunkSource.h"

#include "iff/Limits.h"
#include "sprites/Palette.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using bounds::HostileFile;
using bounds::MiB;
using bounds::ReadOverhead;
using testkit::Bytes;

// The largest 16-bit size. Huge x Huge is 4294836225 pixels, more than a signed 32-bit integer
// holds.
constexpr std::uint16_t Huge = 65535;
constexpr std::int64_t BytesPerPixel = sizeof(TColor);

// Commands with an end marker and no pixels, so that a sprite can claim any size in a few bytes.
Bytes EndOnly() {
    testkit::Spr2Commands commands;
    commands.End();
    return commands.Data();
}

testkit::IffWriter WithPalette() {
    testkit::IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody({clWhite}, 4));
    return file;
}

TEST(SpriteBoundsTest, A65535By65535Spr2SpriteIsRefusedBeforeAllocating) {
    const Bytes body = testkit::Spr2Body({testkit::Spr2Sprite(Huge, Huge, 1, EndOnly())}, 1);
    const HostileFile file(WithPalette().Chunk("SPR2", 5, "huge", body));
    const bounds::PeakScope scope;
    // Both ways in are held to the same refusal, by the record here and by chunk id and sprite
    // index below, under one peak.
    EXPECT_THROW(DecodeSPR2Chunk(file.Path(), testkit::BodyRecord("SPR2", body)), OutOfMemoryError);
    EXPECT_THROW(DecodeSPR2Sprite(file.Path(), 5, 0, false), OutOfMemoryError);
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

TEST(SpriteBoundsTest, ASpriteCountOf2To32Minus1KeepsOnlyTheOffsetsPresent) {
    Bytes body = testkit::Spr2Body({testkit::Spr2Sprite(2, 2, 1, EndOnly())}, 1);
    // The count is the second 32-bit field of the body. It is overwritten after the body is built,
    // so the offsets and the sprite itself stay intact.
    testkit::PutU32LE(body, 4, 0xFFFFFFFFU);
    const HostileFile file(WithPalette().Chunk("SPR2", 5, "lying", body));
    const bounds::PeakScope scope;
    const CSPR2Chunk decoded = DecodeSPR2Chunk(file.Path(), testkit::BodyRecord("SPR2", body));
    // The body holds the offset of sprite 0 and, in the sprite's own bytes, a few more, which
    // point at headers of any size within the limits: only the images returned take memory.
    EXPECT_LE(decoded.Sprites.size(), body.size() / 4);
    // A sum of pixels, not of pictures; an image the sprite does not have adds nothing.
    std::int64_t images = 0;
    for (const CSprite& sprite : decoded.Sprites) {
        for (const auto* image : {&sprite.ColorImage, &sprite.AlphaImage, &sprite.ZBufferImage}) {
            images += *image ? std::int64_t{(*image)->Width()} * (*image)->Height() : 0;
        }
    }
    // An index equal to the claimed count gives a sprite without a colour image, not an exception.
    EXPECT_FALSE(DecodeSPR2Sprite(file.Path(), 5, 0xFFFFFFFFU, false).ColorImage);
    EXPECT_LT(scope.Peak(), images * BytesPerPixel + file.Size() + ReadOverhead);
}

// Sprites of 4096 x 4096 until the images of the chunk would pass the per-decode limit: the
// decoder stops there, having held no more than the limit at any time.
TEST(SpriteBoundsTest, Spr2ImagesTogetherStayWithinTheDecodeLimit) {
    constexpr std::uint16_t Side = 4096;
    // How many whole images of 4096 x 4096, 2^24 pixels each, fit in one decode. With a limit of
    // 2^28 pixels, for example, that is 16.
    constexpr std::int64_t ImagesAllowed = MaxDecodePixels / (std::int64_t{Side} * Side);
    std::vector<testkit::Spr2Sprite> sprites;
    // A sprite counts for three images, so one sprite more than a third of the images allowed must
    // pass the limit: 16 / 3 + 1 = 6 sprites would need 18 images where 16 fit.
    for (std::int64_t i = 0; i < ImagesAllowed / 3 + 1; ++i) {
        sprites.emplace_back(Side, Side, 1, EndOnly());
    }
    const Bytes body = testkit::Spr2Body(sprites, 1);
    const HostileFile file(WithPalette().Chunk("SPR2", 5, "big", body));
    const bounds::PeakScope scope;
    EXPECT_THROW(DecodeSPR2Chunk(file.Path(), testkit::BodyRecord("SPR2", body)), OutOfMemoryError);
    // The lower bound shows that the decoder came within three images of the limit before it
    // threw. A refusal at the first sprite would satisfy the upper bound but fail here.
    EXPECT_GE(scope.Peak(), (ImagesAllowed - 3) * Side * Side * BytesPerPixel);
    EXPECT_LT(scope.Peak(), MaxDecodePixels * BytesPerPixel + file.Size() + ReadOverhead);
}

TEST(SpriteBoundsTest, A65535By65535SprSharpSpriteIsRefusedBeforeAllocating) {
    testkit::SprSharpCommands commands;
    commands.End();
    const Bytes body =
        testkit::SprSharpBody({testkit::SprSharpSprite(Huge, Huge, commands.Data())}, 1);
    const HostileFile file(WithPalette().Chunk("SPR#", 5, "huge", body));
    const bounds::PeakScope scope;
    EXPECT_THROW(DecodeSprSharpSprite(file.Path(), testkit::BodyRecord("SPR#", body), 0),
                 OutOfMemoryError);
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

// The body holds no sprite and no offset, only a count. Index 0x7FFFFFFE is the last one that
// count admits, and at four bytes an offset its place would be about 8 GiB into the body, beyond
// what 32-bit arithmetic can express. Index 0 passes the claimed count too, yet has no offset to
// read. Both must come back empty.
TEST(SpriteBoundsTest, AnSprSharpCountOf2To31Minus1FindsNoOffsetFarOut) {
    Bytes body = testkit::SprSharpBody({}, 1);
    testkit::PutU32LE(body, 4, 0x7FFFFFFFU);
    const HostileFile file(WithPalette().Chunk("SPR#", 5, "lying", body));
    const bounds::PeakScope scope;
    const CIFFType chunk = testkit::BodyRecord("SPR#", body);
    EXPECT_FALSE(DecodeSprSharpSprite(file.Path(), chunk, 0x7FFFFFFE).has_value());
    EXPECT_FALSE(DecodeSprSharpSprite(file.Path(), chunk, 0).has_value());
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

TEST(SpriteBoundsTest, APaletteClaimingTwoGigabytesReadsTheBytesPresent) {
    testkit::ChunkSpec palette;
    palette.Type = "PALT";
    palette.Id = 3;
    palette.Body = testkit::PaltBody({clWhite}, 2);
    // Only the size field lies; the body keeps its few bytes.
    palette.SizeField = 0x7FFFFFF0U;
    const HostileFile file(testkit::IffWriter().Chunk(palette));
    const bounds::PeakScope scope;
    // The ids to look for, here just that of the chunk above.
    const std::int64_t candidates[] = {3};
    FileSource source(file.Path());
    const auto loaded = LoadPalette(source, candidates);
    ASSERT_TRUE(loaded.has_value());
    // The load succeeds in spite of the false size: entry 0 has the white stored in the body, and
    // entry 2 is black.
    EXPECT_EQ(loaded->Colors[0], clWhite);
    EXPECT_EQ(loaded->Colors[2], clBlack);
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

} // namespace

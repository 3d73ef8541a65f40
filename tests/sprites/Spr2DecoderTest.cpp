/*
 * Tests the decoding of SPR2 chunks into colour, alpha and depth images, for a whole chunk and for
 * a single sprite. Test bodies come from the testkit builders or are written byte by byte, then go
 * to the chunk decoder directly, while palettes are looked up in the fixture's temporary file.
 * That file must therefore be written before anything is decoded, and must hold the SPR2 chunk too
 * when a single sprite is asked for by ID. Later tests feed damaged, oversized and overlapping
 * bodies and check which results remain and how much work is done.
 */
#include "sprites/Spr2Decoder.h"

#include "iff/Limits.h"
#include "iff/MemoryChunkSource.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testkit::Bytes;
using testkit::ByteWriter;
using testkit::PixelRows;
using testkit::Spr2Body;
using testkit::Spr2Commands;
using testkit::Spr2Sprite;
using Grid = testkit::PixelGrid;

// F is what a pixel holds that no command painted, in each of the three images. W is the alpha of
// a pixel painted by a command that carries no alpha.
constexpr TColor F = clFuchsia;
constexpr TColor W = clWhite;

// Colour c of palette 7 is RGB(c, 70, 50), of palette 8 RGB(c, 80, 50): never fuchsia, and
// each tells which palette drew it.
constexpr TColor P7(std::uint8_t c) {
    return RGB(c, 70, 50);
}
constexpr TColor P8(std::uint8_t c) {
    return RGB(c, 80, 50);
}
constexpr TColor G(std::uint8_t v) {
    return Grey(v);
}

// The tag becomes the green part, so 70 gives the colours of P7 and 80 those of P8.
Bytes PaletteBody(std::uint8_t tag) {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(RGB(static_cast<std::uint8_t>(c), tag, 50));
    }
    return testkit::PaltBody(colours);
}

// A file with PALT 7 and 8 and any SPR2 chunks a test adds.
class Spr2Test : public ::testing::Test {
protected:
    // Call this before decoding: even a body handed over directly takes its palettes from this
    // file.
    void Write(const std::vector<std::pair<std::uint32_t, Bytes>>& spr2Chunks = {}) {
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "seven", PaletteBody(70));
        file.Chunk("PALT", 8, "eight", PaletteBody(80));
        for (const auto& [id, body] : spr2Chunks) {
            file.Chunk("SPR2", id, "sprites", body);
        }
        file.WriteTo(temp.Path());
    }
    // The body goes straight to the decoder, so it need not be in the file as a chunk.
    CSPR2Chunk Decode(Bytes body) {
        return DecodeSPR2Chunk(temp.Path(), testkit::BodyRecord("SPR2", std::move(body)));
    }
    // The chunk of one sprite, decoded; its colour, alpha and depth images are then checked.
    CSprite DecodeOne(std::uint16_t width, std::uint16_t height, const Spr2Commands& commands) {
        // The sprite names palette 7 and the chunk palette 8, both in the file. Pixels in P7
        // colours thus show that the sprite's own palette was used.
        Write();
        const CSPR2Chunk chunk =
            Decode(Spr2Body({Spr2Sprite(width, height, 7, commands.Data())}, 8));
        EXPECT_EQ(chunk.Version, 1000);
        EXPECT_EQ(chunk.SpriteCount, 1);
        EXPECT_EQ(chunk.PaletteId, 8);
        EXPECT_EQ(chunk.Sprites.size(), 1U);
        // The checks above do not stop the test, so an empty list must not be indexed here.
        return chunk.Sprites.empty() ? CSprite{} : chunk.Sprites[0];
    }

    testkit::TempFile temp;
};

TEST_F(Spr2Test, PaintsNestedRowsIntoColourAlphaAndDepth) {
    Spr2Commands rows;
    // A pair is depth, then colour; the triples further down add alpha as a third value.
    rows.Row().Pixels({{10, 1}, {20, 2}, {30, 3}});
    rows.Row().Skip(1).ColourOnly({4});
    // Row 2 is passed over whole, so the row opened next is row 3.
    rows.SkipRows(1);
    rows.Row().PixelsAlpha({{40, 5, 0}, {50, 6, 16}});
    rows.End();
    const CSprite sprite = DecodeOne(3, 4, rows);
    ASSERT_TRUE(sprite.ColorImage && sprite.AlphaImage && sprite.ZBufferImage);
    EXPECT_EQ(PixelRows(*sprite.ColorImage),
              (Grid{{P7(1), P7(2), P7(3)}, {F, P7(4), F}, {F, F, F}, {P7(5), P7(6), F}}));
    EXPECT_EQ(PixelRows(*sprite.AlphaImage),
              (Grid{{W, W, W}, {F, W, F}, {F, F, F}, {G(0), G(127), F}}));
    EXPECT_EQ(PixelRows(*sprite.ZBufferImage),
              (Grid{{G(10), G(20), G(30)}, {F, F, F}, {F, F, F}, {G(40), G(50), F}}))
        << "command 6 leaves the depth fuchsia";
    for (const auto& image : {sprite.ColorImage, sprite.AlphaImage, sprite.ZBufferImage}) {
        EXPECT_EQ(image->TransparentColor, clFuchsia);
    }
}

TEST_F(Spr2Test, AFirstRowReachedBySkippingStartsThereAndRowsPastTheHeightAreDropped) {
    Spr2Commands rows;
    // Two skipped rows put the first opened row at 2 and the next at 3, the last one in a height
    // of 4. The third would be row 4, so colour 9 appears nowhere.
    rows.SkipRows(2).Row().ColourOnly({1}).Row().ColourOnly({2, 3}).Row().ColourOnly({9});
    rows.End();
    const CSprite sprite = DecodeOne(2, 4, rows);
    ASSERT_TRUE(sprite.ColorImage);
    EXPECT_EQ(PixelRows(*sprite.ColorImage), (Grid{{F, F}, {F, F}, {P7(1), F}, {P7(2), P7(3)}}));
}

TEST_F(Spr2Test, EmptyCommandsAndCommandSevenPaintNothing) {
    Spr2Commands rows;
    // None of these moves the column, not even code 7 with 8191, the largest count that 13 bits
    // hold. The first pixel below therefore lands in column 0.
    rows.Row().Word(7, 8191).Skip(0).Pixels({}).PixelsAlpha({}).ColourOnly({}).Word(7, 1);
    // Colour 5 follows the end command, so column 3 stays unpainted.
    rows.Pixels({{1, 2}}).Skip(1).Pixels({{3, 4}}).End().ColourOnly({5});
    const CSprite sprite = DecodeOne(4, 1, rows);
    ASSERT_TRUE(sprite.ColorImage);
    EXPECT_EQ(PixelRows(*sprite.ColorImage), (Grid{{P7(2), F, P7(4), F}}));
}

TEST_F(Spr2Test, AlphaIsEightTimesTheByteLessOneHeldWithin0To255) {
    // Alpha 0 gives -1 and is held at 0, and 31 gives 247. 32 gives exactly 255, and from 33 on
    // the result is held there: 200 would give 1599.
    const struct {
        std::uint8_t Alpha;
        std::uint8_t Level;
    } table[] = {{0, 0}, {1, 7}, {16, 127}, {31, 247}, {32, 255}, {200, 255}, {255, 255}};
    std::vector<testkit::DepthColourAlpha> pixels;
    Grid expected(1);
    for (const auto& entry : table) {
        pixels.push_back({0, 1, entry.Alpha});
        expected[0].push_back(G(entry.Level));
    }
    Spr2Commands rows;
    rows.Row().PixelsAlpha(pixels).End();
    const CSprite sprite = DecodeOne(static_cast<std::uint16_t>(pixels.size()), 1, rows);
    ASSERT_TRUE(sprite.AlphaImage);
    EXPECT_EQ(PixelRows(*sprite.AlphaImage), expected);
}

// The bytes written out by hand, so the filler bytes are visible: a filler read as part of a
// command word would open a new row and move the later pixels down.
TEST_F(Spr2Test, SkipsAFillerByteAfterPaintingCommandsThatEndAtAnOddOffset) {
    // A command word has its code in the top three bits and its count in the lower 13, and is
    // stored low byte first: 0xC001 is code 6 with count 1.
    ByteWriter stream;
    stream.U16LE(0x0000);                              // row
    // The word takes offsets 2 and 3 and the colour 4, so the command ends at 5 and the filler
    // brings the next word to 6. Read as a word, the filler and the 0x01 after it would give
    // 0x01A5, which is code 0, a new row.
    stream.U16LE(0xC001).U8(1).U8(0xA5);               // code 6, 1 colour, filler
    stream.U16LE(0x4001).U8(9).U8(2).U8(31).U8(0xA5);  // code 2, 1 triple, filler
    // Starts at 12 and ends at 16, which is even. Skipping a byte here as well would lose half of
    // the next word.
    stream.U16LE(0x2001).U8(8).U8(3);                  // code 1, 1 pair, no filler
    stream.U16LE(0xC002).U8(4).U8(5);                  // code 6, 2 colours, no filler
    stream.U16LE(0x0000).U16LE(0xC001).U8(6).U8(0xA5); // next row
    stream.U16LE(0xA000);                              // end
    const CSprite sprite = DecodeOne(5, 2, Spr2Commands().Raw(stream.Data()));
    ASSERT_TRUE(sprite.ColorImage);
    EXPECT_EQ(PixelRows(*sprite.ColorImage),
              (Grid{{P7(1), P7(2), P7(3), P7(4), P7(5)}, {P7(6), F, F, F, F}}));
    EXPECT_EQ(PixelRows(*sprite.AlphaImage), (Grid{{W, G(247), W, W, W}, {W, F, F, F, F}}));
}

TEST_F(Spr2Test, AlignsByTheBodyOffsetAlsoAfterAnEmptyCommand) {
    // One sprite at the odd offset 17, so its commands start at the odd offset 33.
    ByteWriter body;
    // Four fields of four bytes fill offsets 0 to 15 and 0xEE takes 16, which puts the sprite at
    // 17.
    body.U32LE(1000).U32LE(1).U32LE(8).U32LE(17).U8(0xEE);
    // The 16 header bytes hold width 2, height 1, four zero bytes, palette 7 and six zero bytes.
    body.U16LE(2).U16LE(1).U32LE(0).U16LE(7).Zeros(6);
    body.U16LE(0x0000);             // row, ends at the odd offset 35
    // This command ends at 37 in the body but at 4 counted from the stream's start. Only the body
    // offset is odd, so a decoder that counted from the stream would take the filler for part of a
    // word. The row command before it also ends at an odd offset, yet has no filler, as it paints
    // nothing.
    body.U16LE(0xC000).U8(0xA5);    // code 6 with no colour; filler at 37
    body.U16LE(0x2001).U8(0).U8(3); // one pixel
    body.U16LE(0xA000);
    Write();
    const CSPR2Chunk chunk = Decode(body.Take());
    ASSERT_EQ(chunk.Sprites.size(), 1U);
    ASSERT_TRUE(chunk.Sprites[0].ColorImage);
    EXPECT_EQ(PixelRows(*chunk.Sprites[0].ColorImage), (Grid{{P7(3), F}}));
}

TEST_F(Spr2Test, DecodesOneSpriteMirroredOrNotWithItsColourImageOnly) {
    Spr2Commands rows;
    // In the second row the colours 3, 4 and 5 start at column 2 of 4, so 5 falls outside.
    // Mirrored, it would land at column -1 and must be dropped there too.
    rows.Row().ColourOnly({1, 2}).Row().Skip(2).ColourOnly({3}).ColourOnly({4, 5}).End();
    Spr2Commands other;
    other.Row().ColourOnly({9}).End();
    // The wanted sprite is the second one, so a decoder that ignored the index would show colour
    // 9.
    Write({{300,
            Spr2Body({Spr2Sprite(1, 1, 7, other.Data()), Spr2Sprite(4, 2, 7, rows.Data())}, 8)}});
    // Mirroring moves column c to 3 - c: colour 1 goes from column 0 to 3, and colour 3 from 2 to
    // 1.
    const struct {
        bool Mirror;
        Grid Expected;
    } cases[] = {
        {false, {{P7(1), P7(2), F, F}, {F, F, P7(3), P7(4)}}},
        {true, {{F, F, P7(2), P7(1)}, {P7(4), P7(3), F, F}}},
    };
    for (const auto& c : cases) {
        const CSprite sprite = DecodeSPR2Sprite(temp.Path(), 300, 1, c.Mirror);
        ASSERT_TRUE(sprite.ColorImage);
        EXPECT_EQ(PixelRows(*sprite.ColorImage), c.Expected) << "mirrored " << c.Mirror;
        EXPECT_EQ(sprite.ColorImage->TransparentColor, clFuchsia);
        EXPECT_EQ(sprite.PaletteUsed, 7);
        EXPECT_FALSE(sprite.AlphaImage);
        EXPECT_FALSE(sprite.ZBufferImage);
    }
}

TEST_F(Spr2Test, EachSpriteTakesItsOwnPaletteFirstAndTheChunksOtherwise) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    // The file has no palette 9, so the second sprite falls back to the chunk's palette 8.
    const Bytes body =
        Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data()), Spr2Sprite(1, 1, 9, pixel.Data())}, 8);
    Write({{400, body}});
    const CSPR2Chunk chunk = Decode(body);
    ASSERT_EQ(chunk.Sprites.size(), 2U);
    EXPECT_EQ(chunk.Sprites[0].ColorImage->Pixel(0, 0), P7(1));
    EXPECT_EQ(chunk.Sprites[1].ColorImage->Pixel(0, 0), P8(1));
    EXPECT_EQ(chunk.PaletteId, 8) << "the header's ID, not the one a sprite used";
    const CSprite own = DecodeSPR2Sprite(temp.Path(), 400, 0, false);
    const CSprite fallback = DecodeSPR2Sprite(temp.Path(), 400, 1, false);
    EXPECT_EQ(own.PaletteUsed, 7);
    EXPECT_EQ(fallback.PaletteUsed, 8);
    ASSERT_TRUE(fallback.ColorImage);
    EXPECT_EQ(fallback.ColorImage->Pixel(0, 0), P8(1));
}

TEST_F(Spr2Test, ASpriteWithoutPaletteStopsTheChunkAndFailsTheSingleDecode) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    // Neither 98 nor 99 is in the file, so sprite 1 has nothing to fall back to, while its
    // neighbours could be drawn with palette 7.
    const Bytes body =
        Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data()), Spr2Sprite(1, 1, 98, pixel.Data()),
                  Spr2Sprite(1, 1, 7, pixel.Data())},
                 99);
    Write({{500, body}});
    const CSPR2Chunk chunk = Decode(body);
    // The header numbers are reset to -1, but the list keeps its three places and what was decoded
    // before the stop. A caller can therefore find an image in a chunk that counts as failed.
    EXPECT_EQ(chunk.Version, -1);
    EXPECT_EQ(chunk.SpriteCount, -1);
    EXPECT_EQ(chunk.PaletteId, -1);
    ASSERT_EQ(chunk.Sprites.size(), 3U);
    EXPECT_TRUE(chunk.Sprites[0].ColorImage);
    EXPECT_FALSE(chunk.Sprites[1].ColorImage);
    EXPECT_FALSE(chunk.Sprites[2].ColorImage) << "decoding stops at the sprite without palette";
    const CSprite single = DecodeSPR2Sprite(temp.Path(), 500, 1, false);
    EXPECT_EQ(single.PaletteUsed, -1);
    EXPECT_FALSE(single.ColorImage);
}

// Found by fuzzing: -1 in the palette number alone does not mean the decode failed.
TEST_F(Spr2Test, AStoredChunkPaletteOfAllOnesReadsMinus1YetTheSpritesDecode) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    const Bytes body = Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 0xFFFFFFFFU);
    Write({{600, body}});
    const CSPR2Chunk chunk = Decode(body);
    // Version and count keep their values here, unlike after a failed decode, where they are -1 as
    // well.
    EXPECT_EQ(chunk.Version, 1000);
    EXPECT_EQ(chunk.SpriteCount, 1);
    EXPECT_EQ(chunk.PaletteId, -1) << "the header's ID as stored";
    ASSERT_TRUE(chunk.Sprites[0].ColorImage);
    EXPECT_EQ(chunk.Sprites[0].ColorImage->Pixel(0, 0), P7(1));
}

// 0xA3A3 in a frame names the chunk's palette, so a PALT chunk of that ID is not looked at.
TEST_F(Spr2Test, AFramePaletteOfA3A3MeansTheChunks) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    const Bytes body = Spr2Body({Spr2Sprite(1, 1, 0xA3A3, pixel.Data())}, 8);
    // Written without the fixture's helper, because palette 0xA3A3 has to be present: if it were
    // looked up, the pixel would be RGB(1, 99, 50).
    testkit::IffWriter file;
    file.Chunk("PALT", 8, "eight", PaletteBody(80));
    file.Chunk("PALT", 0xA3A3, "marked", PaletteBody(99));
    file.Chunk("SPR2", 410, "sprites", body);
    file.WriteTo(temp.Path());
    const CSPR2Chunk chunk = Decode(body);
    ASSERT_EQ(chunk.Sprites.size(), 1U);
    EXPECT_EQ(chunk.Sprites[0].ColorImage->Pixel(0, 0), P8(1));
    EXPECT_EQ(DecodeSPR2Sprite(temp.Path(), 410, 0, false).PaletteUsed, 8);
}

// The online game's form: palette before the count, frames led by their version and size, no
// offset table; the frames' stream stays inside its size.
TEST_F(Spr2Test, TheOnlineFormDecodesLikeThisGamesOwn) {
    Spr2Commands first;
    first.Row().ColourOnly({1, 2}).End();
    Spr2Commands second;
    second.Row().Pixels({{10, 3}}).End();
    // One frame names its own palette and the other the chunk's, and their flags differ, so a
    // mix-up of the two frames would show.
    const std::vector<Spr2Sprite> sprites{Spr2Sprite(2, 1, 7, first.Data(), 1),
                                          Spr2Sprite(1, 1, 0xA3A3, second.Data(), 3)};
    const Bytes online = Spr2Body(sprites, 8, 1001);
    Write({{420, online}});
    // The same sprites in the form with an offset table serve as the yardstick for the pixels.
    const CSPR2Chunk own = Decode(Spr2Body(sprites, 8));
    const CSPR2Chunk chunk = Decode(online);
    EXPECT_EQ(chunk.Version, 1001);
    EXPECT_EQ(chunk.SpriteCount, 2);
    EXPECT_EQ(chunk.PaletteId, 8);
    ASSERT_EQ(chunk.Sprites.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(chunk.Sprites[i].ColorImage) << i;
        EXPECT_EQ(PixelRows(*chunk.Sprites[i].ColorImage), PixelRows(*own.Sprites[i].ColorImage));
        EXPECT_EQ(PixelRows(*chunk.Sprites[i].ZBufferImage),
                  PixelRows(*own.Sprites[i].ZBufferImage));
    }
    EXPECT_EQ(chunk.Sprites[0].Flags, 1U);
    EXPECT_EQ(chunk.Sprites[1].Flags, 3U);
    const CSprite single = DecodeSPR2Sprite(temp.Path(), 420, 1, false);
    EXPECT_EQ(single.PaletteUsed, 8);
    EXPECT_EQ(single.Flags, 3U);

    // A count of -1 reads to the end; a frame cut short keeps its place, without its header.
    Bytes endless = online;
    // In this form the version is at 0, the palette at 4 and the count at 8.
    testkit::PutU32LE(endless, 8, 0xFFFFFFFF);
    EXPECT_EQ(Decode(endless).SpriteCount, 2);
    // Takes off the second frame's stream and ten bytes more, which reaches into its 16-byte
    // header.
    const Bytes cut(online.begin(),
                    online.end() - static_cast<std::ptrdiff_t>(second.Data().size() + 10));
    const CSPR2Chunk shorter = Decode(cut);
    ASSERT_EQ(shorter.SpriteCount, 2);
    EXPECT_FALSE(shorter.Sprites[1].ColorImage);
}

TEST_F(Spr2Test, RejectsOtherVersionsAndEmptyOrMissingChunksAndIndices) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    const Bytes good = Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 8);
    Write({{600, good},
           {601, Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 8, 999)},
           {602, Spr2Body({}, 8)}});
    // Besides version 1002 these are a chunk of no sprites, an empty body, and a body that ends
    // after its 12 header bytes, before the first offset.
    for (const Bytes& body : {Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 8, 1002),
                              Spr2Body({}, 8), Bytes{}, Bytes(good.begin(), good.begin() + 12)}) {
        const CSPR2Chunk chunk = Decode(body);
        EXPECT_EQ(chunk.Version, -1);
        EXPECT_EQ(chunk.SpriteCount, -1);
        EXPECT_EQ(chunk.PaletteId, -1);
        EXPECT_TRUE(chunk.Sprites.empty());
    }
    // In order: an index just past the end, the largest index, a version that is refused, a chunk
    // of no sprites, an ID not in the file, and a negative ID.
    const struct {
        std::int32_t Id;
        std::uint32_t Index;
    } failing[] = {{600, 1}, {600, 0xFFFFFFFF}, {601, 0}, {602, 0}, {603, 0}, {-1, 0}};
    for (const auto& f : failing) {
        const CSprite sprite = DecodeSPR2Sprite(temp.Path(), f.Id, f.Index, false);
        EXPECT_FALSE(sprite.ColorImage) << f.Id << " / " << f.Index;
        EXPECT_EQ(sprite.PaletteUsed, -1);
    }
    // The same file and chunk do decode with a valid index, so the failures above come from the
    // IDs and indices asked for.
    EXPECT_TRUE(DecodeSPR2Sprite(temp.Path(), 600, 0, false).ColorImage);
}

TEST_F(Spr2Test, ACountLargerThanTheOffsetTableIsCutToTheOffsetsPresent) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    // Only one offset was written. A count of 2 still fits into the bytes that follow and stands,
    // while the largest count has to be cut.
    for (const std::uint32_t count : {2U, 0xFFFFFFFFU}) {
        Bytes body = Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 8);
        testkit::PutU32LE(body, 4, count);
        // The bytes after the one offset are read as offsets too; they lead nowhere sensible,
        // and decoding them must stay within the body.
        Write({{700, body}});
        const CSPR2Chunk chunk = Decode(body);
        // Whole four-byte fields after the 12 header bytes, whatever they were written as.
        const auto present = static_cast<std::int32_t>((body.size() - 12) / 4);
        // Compared in 64 bits, because 0xFFFFFFFF does not fit into a signed 32-bit number.
        EXPECT_EQ(chunk.SpriteCount, std::min<std::int64_t>(count, present));
        EXPECT_EQ(chunk.Sprites.size(), static_cast<std::size_t>(chunk.SpriteCount));
        ASSERT_TRUE(chunk.Sprites[0].ColorImage);
        EXPECT_EQ(chunk.Sprites[0].ColorImage->Pixel(0, 0), P7(1));
        EXPECT_FALSE(DecodeSPR2Sprite(temp.Path(), 700, 1000, false).ColorImage);
    }
}

TEST_F(Spr2Test, NoMoreThanTheSpriteLimitIsDecodedFromOneChunk) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    // One more offset than the limit, all naming the same sprite.
    const std::vector<Spr2Sprite> sprites(static_cast<std::size_t>(MaxSpr2Sprites) + 1,
                                          Spr2Sprite(1, 1, 7, pixel.Data()));
    Bytes body = Spr2Body(sprites, 8);
    Write();
    const CSPR2Chunk chunk = Decode(body);
    EXPECT_EQ(chunk.SpriteCount, MaxSpr2Sprites);
    ASSERT_EQ(chunk.Sprites.size(), static_cast<std::size_t>(MaxSpr2Sprites));
    // The last sprite kept has its image, so the limit shortens the list and does not end the
    // decoding early.
    EXPECT_TRUE(chunk.Sprites.back().ColorImage);
}

TEST_F(Spr2Test, SpritesPastTheBodyStayWithoutImagesAndTheOthersDecode) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    Bytes body = Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data()), Spr2Sprite(1, 1, 7, pixel.Data()),
                           Spr2Sprite(1, 1, 7, pixel.Data())},
                          8);
    // Adding the 16 header bytes to this offset gives 0 in 32 bits, so a bounds check that wraps
    // around would let it through.
    testkit::PutU32LE(body, testkit::SpriteOffsetField(0), 0xFFFFFFF0);
    // Eight bytes before the end, only half of a sprite header is left.
    testkit::PutU32LE(body, testkit::SpriteOffsetField(1),
                      static_cast<std::uint32_t>(body.size() - 8));
    Write({{800, body}});
    const CSPR2Chunk chunk = Decode(body);
    // A bad offset costs only its own sprite: unlike a palette that is not found, it neither
    // resets the header numbers nor stops the sprites after it.
    EXPECT_EQ(chunk.Version, 1000);
    EXPECT_EQ(chunk.SpriteCount, 3);
    ASSERT_EQ(chunk.Sprites.size(), 3U);
    EXPECT_FALSE(chunk.Sprites[0].ColorImage);
    EXPECT_FALSE(chunk.Sprites[1].ColorImage) << "its header is cut short";
    ASSERT_TRUE(chunk.Sprites[2].ColorImage);
    EXPECT_EQ(chunk.Sprites[2].ColorImage->Pixel(0, 0), P7(1));
    EXPECT_FALSE(DecodeSPR2Sprite(temp.Path(), 800, 0, false).ColorImage);
    EXPECT_EQ(DecodeSPR2Sprite(temp.Path(), 800, 1, false).PaletteUsed, -1);
}

TEST_F(Spr2Test, AStreamThatRunsOutKeepsWhatWasPainted) {
    Spr2Commands rows;
    // The last command is a word and three pairs, 8 bytes, with no end command behind it. The cuts
    // below are counted from its end.
    rows.Row().ColourOnly({1, 2}).Row().Pixels({{0, 3}, {0, 4}, {0, 5}});
    const Bytes full = Spr2Body({Spr2Sprite(3, 2, 7, rows.Data())}, 8);
    Write();
    const struct {
        std::size_t Cut;
        Grid Expected;
    } cases[] = {
        {0, {{P7(1), P7(2), F}, {P7(3), P7(4), P7(5)}}}, // no code 5
        {3, {{P7(1), P7(2), F}, {P7(3), F, F}}},         // in the middle of the second pair
        {7, {{P7(1), P7(2), F}, {F, F, F}}},             // one byte of the row word left
    };
    for (const auto& c : cases) {
        const Bytes body(full.begin(), full.end() - static_cast<std::ptrdiff_t>(c.Cut));
        // A pair is painted only if both its bytes are there: with 3 bytes cut, the depth of the
        // second pair remains but its colour is gone, so only colour 3 is painted.
        const CSPR2Chunk chunk = Decode(body);
        ASSERT_EQ(chunk.Sprites.size(), 1U);
        ASSERT_TRUE(chunk.Sprites[0].ColorImage);
        EXPECT_EQ(PixelRows(*chunk.Sprites[0].ColorImage), c.Expected) << "cut " << c.Cut;
    }
}

TEST_F(Spr2Test, ASpriteTooLargeToAllocateRaisesOutOfMemoryNamingIt) {
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    // Over four thousand million pixels. The small sprite in front makes the large one number 1,
    // so the message has to carry the right index.
    const Bytes body =
        Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data()), Spr2Sprite(65535, 65535, 7, pixel.Data())}, 8);
    Write({{900, body}});
    // Fails if the decode returns at all. An exception of another type is not caught here and
    // fails the test by itself.
    const auto expectNamed = [](const auto& decode, const std::string& name) {
        try {
            decode();
            ADD_FAILURE() << "a 65535 x 65535 sprite was decoded";
        } catch (const OutOfMemoryError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(name), std::string::npos) << text;
            EXPECT_NE(text.find("65535 x 65535"), std::string::npos) << text;
        }
    };
    expectNamed([&] { (void)Decode(body); }, "SPR2 sprite 1");
    // Only this call is given the chunk's ID, so its message names the chunk as well as the
    // sprite.
    expectNamed([&] { (void)DecodeSPR2Sprite(temp.Path(), 900, 1, true); },
                "sprite 1 of SPR2 chunk 900");
}

TEST_F(Spr2Test, ASpriteWithoutWidthHasAnEmptyImageAndDropsItsPixels) {
    Spr2Commands rows;
    rows.Row().ColourOnly({1, 2}).Row().Pixels({{1, 1}}).End();
    const CSprite sprite = DecodeOne(0, 2, rows);
    // The image exists although it has no pixels, which tells this sprite from one that could not
    // be decoded.
    ASSERT_TRUE(sprite.ColorImage);
    EXPECT_TRUE(sprite.ColorImage->Empty());
    EXPECT_EQ(sprite.ColorImage->Height(), 2);
}

} // namespace

namespace {

// Sprite headers of 8 words of code 0, back to back, so each sprite's stream runs on through
// every later header and then the last sprite's commands: `noOps` words of code 7, one pixel
// of colour 1, the end. Every sprite's stream is about as long as the body.
Bytes OverlappingStreams(std::size_t sprites, std::uint16_t noOps) {
    // These sprites have no commands of their own, so the next header follows directly. Its words,
    // such as 1, 1000 and 7, are below 0x2000 and so have code 0.
    std::vector<Spr2Sprite> list(sprites - 1, Spr2Sprite(1, 1000, 7, {}));
    Spr2Commands tail;
    for (std::uint16_t i = 0; i < noOps; ++i) {
        tail.Word(7, 0);
    }
    list.emplace_back(1, 1000, 7, tail.ColourOnly({1}).End().Data());
    return Spr2Body(list, 7);
}

// The row sprite i of OverlappingStreams paints: every header word after its own opens a row.
int PaintedRow(std::size_t sprites, std::size_t i) {
    // The first row opened is row 0, so n openings end in row n - 1. With 8 sprites, sprite 0 runs
    // through 7 headers, opens 56 rows and paints in row 55; the last sprite opens none and paints
    // in row 0.
    const auto opened = static_cast<int>(8 * (sprites - 1 - i));
    return opened == 0 ? 0 : opened - 1;
}

TEST_F(Spr2Test, SpritesNamingOneHeaderShareOneDecode) {
    constexpr std::uint32_t Count = 4096;
    // The offsets fill 4 * 4096 bytes after the 12 header bytes, so the one header is at 16396.
    constexpr std::uint32_t HeaderAt = 12 + 4 * Count;
    Spr2Commands rows;
    rows.Row().ColourOnly({1, 2}).End();
    ByteWriter body;
    body.U32LE(1000).U32LE(Count).U32LE(7);
    for (std::uint32_t i = 0; i < Count; ++i) {
        body.U32LE(HeaderAt);
    }
    body.U16LE(2).U16LE(1).U32LE(0).U16LE(7).Zeros(6).Raw(rows.Data());
    Write();
    const CSPR2Chunk chunk = Decode(body.Data());
    ASSERT_EQ(chunk.Sprites.size(), Count);
    ASSERT_TRUE(chunk.Sprites[0].ColorImage);
    EXPECT_EQ(PixelRows(*chunk.Sprites[0].ColorImage), (Grid{{P7(1), P7(2)}}));
    for (const CSprite& sprite : chunk.Sprites) {
        // Compares the images themselves, not their pixels: separate decodes with equal pixels
        // would not pass.
        EXPECT_EQ(sprite.ColorImage, chunk.Sprites[0].ColorImage);
        EXPECT_EQ(sprite.ZBufferImage, chunk.Sprites[0].ZBufferImage);
    }
}

TEST_F(Spr2Test, OverlappingStreamsRunNoLongerThanTheBodyAllows) {
    constexpr std::size_t Sprites = 8;
    constexpr std::uint16_t NoOps = 10000;
    const Bytes body = OverlappingStreams(Sprites, NoOps);
    Write();
    const CSPR2Chunk chunk = Decode(body);
    ASSERT_EQ(chunk.Sprites.size(), Sprites);
    std::int64_t painted = 0;
    for (std::size_t i = 0; i < Sprites; ++i) {
        ASSERT_TRUE(chunk.Sprites[i].ColorImage);
        // A stream that reaches its pixel has run its 10000 commands of code 7 first, so each
        // pixel found stands for at least that many commands. A stream stopped earlier still has
        // its image, only without the pixel.
        painted += chunk.Sprites[i].ColorImage->Pixel(0, PaintedRow(Sprites, i)) == P7(1) ? 1 : 0;
    }
    // The first stream runs whole; all of them together run no more commands than the body
    // allows, though each is about as long as the body.
    EXPECT_EQ(chunk.Sprites[0].ColorImage->Pixel(0, PaintedRow(Sprites, 0)), P7(1));
    EXPECT_LE(painted * NoOps,
              MaxStreamCommandsPerBodyByte * static_cast<std::int64_t>(body.size()));
}

TEST_F(Spr2Test, SingleSpritesOfOverlappingStreamsShareTheChunksBudget) {
    constexpr std::size_t Sprites = 8;
    constexpr std::uint16_t NoOps = 10000;
    const Bytes body = OverlappingStreams(Sprites, NoOps);
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "seven", PaletteBody(70)).Chunk("SPR2", 3, "overlapping", body);
    MemoryChunkSource source(file.Build());
    // One fetcher serves all the calls, so that the commands run for one sprite count against
    // those left for the next.
    Spr2SpriteFetcher fetcher(source);
    PixelBudget budget(MaxDecodePixels);
    std::int64_t painted = 0;
    for (std::uint32_t i = 0; i < Sprites; ++i) {
        // Both directions are asked for, which makes 16 decodes. The sprites are one pixel wide,
        // so the mirrored pixel is in column 0 as well.
        for (const bool mirror : {false, true}) {
            const CSprite sprite = fetcher.Decode(3, i, mirror, budget);
            ASSERT_TRUE(sprite.ColorImage);
            painted += sprite.ColorImage->Pixel(0, PaintedRow(Sprites, i)) == P7(1) ? 1 : 0;
        }
    }
    // Without this, a fetcher that painted nothing would pass the upper bound below.
    EXPECT_GE(painted, 1);
    EXPECT_LE(painted * NoOps,
              MaxStreamCommandsPerBodyByte * static_cast<std::int64_t>(body.size()));
    // Asked for again, a sprite is the decode already made.
    EXPECT_EQ(fetcher.Decode(3, 0, false, budget).ColorImage,
              fetcher.Decode(3, 0, false, budget).ColorImage);
}

} // namespace

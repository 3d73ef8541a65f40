/*
 * Builds SPR# bodies in memory, decodes them, and compares the pixels, palette and header fields
 * with values written out by hand. The fixture's Write() stores palettes in a temporary IFF file,
 * and Decode() wraps a body in a record and passes it on with that file's path. A test that
 * expects an image must therefore call Write() first, while tests of the header and the layout
 * need just the record. DecodeRows() goes one step further and turns the image into a grid of
 * colours. The bodies come from testkit writers, or from literal bytes where the exact layout is
 * the point.
 */
#include "sprites/SprSharpDecoder.h"

#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testkit::Bytes;
using testkit::ByteWriter;
using testkit::PixelRows;
using testkit::SprSharpBody;
using testkit::SprSharpCommands;
using testkit::SprSharpRow;
using Grid = testkit::PixelGrid;
using Sprite = testkit::SprSharpSprite;

// Colour c of the palette tagged t is RGB(c, t, 50); entry 255 is the background.
constexpr TColor P(std::uint8_t c, std::uint8_t tag = 70) {
    return RGB(c, tag, 50);
}
// Holds for palette 7 alone, whose tag is 70. With another palette the background has to be
// written P(255, tag).
constexpr TColor B = P(255);

Bytes PaletteBody(std::uint8_t tag) {
    std::vector<TColor> colours;
    // The counter is wider than a byte on purpose: a std::uint8_t would wrap from 255 to 0 and the
    // loop would not end.
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(P(static_cast<std::uint8_t>(c), tag));
    }
    return testkit::PaltBody(colours);
}

// Takes the body by value and moves it on, so a test can pass a named body and still use it
// afterwards.
CIFFType Record(Bytes body) {
    return testkit::BodyRecord("SPR#", std::move(body));
}

// A 4 x 5 frame as the game stores one: a start marker, a row, two blank rows, another
// marker, a row that ends early and one that runs past the right edge.
Bytes StoredFrame() {
    SprSharpCommands commands;
    commands.Start();
    // One skipped pixel, two of colour 1 and one of colour 2 fill the width of 4 exactly.
    commands.Row(SprSharpRow().Transparent(1).Repeat(2, 1).Pixels({2}));       // row 0
    commands.BlankRows(2);                                                     // rows 1, 2
    commands.Start(0x10, 77);                                                  // count ignored
    commands.Row(SprSharpRow().Pixels({3, 4}));                                // row 3
    // Two skipped pixels leave room for colours 5 and 6. Colour 7 and the nine pixels of colour 8
    // fall past the right edge and must not wrap into another row.
    commands.Row(SprSharpRow().Transparent(2).Pixels({5, 6, 7}).Repeat(9, 8)); // row 4
    // A row stored after the end command. Colour 9 is nowhere in StoredPixels, so painting it
    // would show up as a difference.
    commands.End().Row(SprSharpRow().Pixels({9, 9, 9, 9}));
    return commands.Data();
}
const Grid StoredPixels = {
    {B, P(1), P(1), P(2)}, {B, B, B, B}, {B, B, B, B}, {P(3), P(4), B, B}, {B, B, P(5), P(6)}};

class SprSharpTest : public ::testing::Test {
protected:
    // PALT 7 (tag 70) and 8 (tag 80), and PALT 4096 (tag 96) when asked.
    void Write(bool withFallback = false) {
        // The file is written anew on each call. The palette test relies on this: its last case
        // needs a file without PALT 4096 after earlier cases wrote one.
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "seven", PaletteBody(70));
        file.Chunk("PALT", 8, "eight", PaletteBody(80));
        if (withFallback) {
            file.Chunk("PALT", 4096, "fallback", PaletteBody(96));
        }
        file.WriteTo(temp.Path());
    }
    // An empty result means that the sprite could not be decoded. Running out of memory is
    // reported by an exception instead, which passes through here to the test.
    std::optional<SprSharpImage> Decode(Bytes body, std::int32_t index = 0) {
        return DecodeSprSharpSprite(temp.Path(), Record(std::move(body)), index);
    }
    // A failed decode is recorded and then gives an empty grid, so the caller's comparison fails
    // too and the empty optional is not dereferenced.
    Grid DecodeRows(const Bytes& body, std::int32_t index = 0) {
        const auto sprite = Decode(body, index);
        EXPECT_TRUE(sprite.has_value());
        return sprite ? PixelRows(*sprite->Image) : Grid{};
    }

    testkit::TempFile temp;
};

TEST_F(SprSharpTest, ReadsTheHeaderInTheByteOrderItsFirstTwoBytesTell) {
    Bytes little = SprSharpBody({}, 0xFFFFFFFF, 505);
    // The count sits at byte 4. Setting its top bit alone shows that it is read as a signed
    // number, as the palette ID 0xFFFFFFFF does by becoming -1.
    testkit::PutU32LE(little, 4, 0x80000000);
    const SprSharpHeader header = ReadSprSharpHeader(Record(little));
    EXPECT_EQ(header.Version, 505);
    EXPECT_EQ(header.Count, INT32_MIN);
    EXPECT_EQ(header.PaletteId, -1);
    EXPECT_FALSE(header.BigEndian);

    const SprSharpHeader big = ReadSprSharpHeader(Record(SprSharpBody({}, 0x1234, 503, true)));
    EXPECT_EQ(big.Version, 503);
    EXPECT_EQ(big.Count, 0);
    EXPECT_EQ(big.PaletteId, 0x1234);
    EXPECT_TRUE(big.BigEndian);

    // F6 01 is 0x01F6, or 502, low byte first. The version can be told from two bytes, and the
    // count that is not there reads as 0.
    const SprSharpHeader cut = ReadSprSharpHeader(Record({0xF6, 0x01}));
    EXPECT_EQ(cut.Version, 502);
    EXPECT_EQ(cut.Count, 0);
    // A single zero byte is not enough to call the body big-endian.
    EXPECT_FALSE(ReadSprSharpHeader(Record({0})).BigEndian);
}

// Reading a row as "ends with 0x04" or blank rows as count - 1 would shift every row after
// the blank ones and after the markers.
TEST_F(SprSharpTest, RowsBlankRowsAndStartMarkersLandWhereTheFrameStoresThem) {
    // The palette has to be in the file before the decode, since the colours, the background and
    // PaletteUsed all come from it.
    Write();
    const auto sprite = Decode(SprSharpBody({Sprite(4, 5, StoredFrame())}, 7));
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->Background, B);
    EXPECT_EQ(sprite->Image->TransparentColor, B);
    EXPECT_EQ(sprite->PaletteUsed, 7);
    EXPECT_EQ(PixelRows(*sprite->Image), StoredPixels);
}

// Written by hand so the row counts and pads show.
TEST_F(SprSharpTest, ARowsByteCountBoundsItsCommands) {
    Write();
    // A row is 4, then a byte count that includes these two bytes. Row 0 says 6, which leaves four
    // bytes: code 3, its count of 3, and colours 1 and 2. The third pixel stays background because
    // the next byte belongs to row 1.
    ByteWriter stream;
    stream.U8(4).U8(6).U8(3).U8(3).U8(1).U8(2);    // row 0: 3 colours, only 2 inside it
    stream.U8(4).U8(8).U8(0x77).U8(1).U8(3).U8(3); // row 1: unknown code ends the row ...
    stream.U8(3).U8(3);                            //  ... but not the frame
    stream.U8(4).U8(1);                            // row 2: a count below 2 is empty
    stream.U8(4).U8(5).U8(2).U8(3).U8(4);          // row 3: a repeat cut before its pad
    stream.U8(4).U8(8).U8(3).U8(1).U8(5).U8(0xEE); // row 4: the pad is not a command
    stream.U8(1).U8(1);
    stream.U8(0x42).U8(0).U8(4).U8(4).U8(3).U8(1).U8(9); // an unknown code ends the frame
    // The sixth row is there to catch a frame that goes on after code 0x42: the row behind that
    // code would paint colour 9 in it.
    const Bytes body = SprSharpBody({Sprite(3, 6, stream.Data())}, 7);
    EXPECT_EQ(
        DecodeRows(body),
        (Grid{{P(1), P(2), B}, {B, B, B}, {B, B, B}, {P(4), P(4), P(4)}, {P(5), B, B}, {B, B, B}}));
}

TEST_F(SprSharpTest, EveryReadFormDecodesTheSamePixels) {
    Write();
    // The wanted sprite comes second, so each form has to find its way past another sprite first.
    // Asking for sprite 0 would not test that.
    const std::vector<Sprite> sprites{Sprite(1, 1, SprSharpCommands().End().Data()),
                                      Sprite(4, 5, StoredFrame())};
    const struct {
        std::uint32_t Version;
        bool BigEndian;
    } forms[] = {{501, false}, {502, false}, {503, false},  {504, false}, {505, false},
                 {506, false}, {504, true},  {1001, false}, {1001, true}};
    for (const auto& form : forms) {
        SCOPED_TRACE(std::to_string(form.Version) + (form.BigEndian ? " big-endian" : ""));
        const Bytes body = SprSharpBody(sprites, 7, form.Version, form.BigEndian);
        EXPECT_EQ(DecodeRows(body, 1), StoredPixels);
        EXPECT_EQ(ReadSprSharpLayout(Record(body)).SpriteCount, 2);
    }
    // 500, 507 and 1000 lie right next to the accepted versions, 501 to 506 and 1001.
    for (const std::uint32_t version : {0U, 500U, 507U, 1000U}) {
        EXPECT_FALSE(Decode(SprSharpBody(sprites, 7, version), 1)) << version;
    }
    // With two sprites the valid indexes are 0 and 1, so 2 tests the upper bound itself. The
    // extremes would expose arithmetic on the index done before the range check.
    for (const std::int32_t index : {-1, 2, INT32_MAX, INT32_MIN}) {
        EXPECT_FALSE(Decode(SprSharpBody(sprites, 7), index)) << index;
    }
    // Index 0 is out of range too when the body lists no sprites or has no bytes at all.
    EXPECT_FALSE(Decode(SprSharpBody({}, 7), 0));
    EXPECT_FALSE(Decode({}, 0));
}

TEST_F(SprSharpTest, TheOnlineFormReadsFramesUntilItsCountOrTheBodyEnds) {
    Write();
    const Bytes one = SprSharpCommands().Row(SprSharpRow().Pixels({1})).End().Data();
    const Bytes two = SprSharpCommands().Row(SprSharpRow().Pixels({2})).End().Data();
    // The two frames differ in their one colour, so a frame read twice or skipped is noticed.
    const Bytes body = SprSharpBody({Sprite(1, 1, one), Sprite(1, 1, two)}, 7, 1001);
    const struct {
        std::uint32_t Count;
        std::size_t Cut;
        std::vector<Grid> Sprites; // empty grid: present, but not decoded
    } cases[] = {
        {0xFFFFFFFF, 0, {{{P(1)}}, {{P(2)}}}},
        {1, 0, {{{P(1)}}}},
        {0x7FFFFFFF, 0, {{{P(1)}}, {{P(2)}}}},
        {0xFFFFFFFF, 1, {{{P(1)}}, {{P(2)}}}}, // the last frame loses its end command
        {0xFFFFFFFF, 11, {{{P(1)}}, {}}},      // the last frame loses its header
    };
    // Each case cuts bytes off the end of the body and then overwrites the count at byte 4. Count
    // 1 stops before a second frame that is present, while 0xFFFFFFFF and 0x7FFFFFFF both read on
    // until the body ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " cut " + std::to_string(c.Cut));
        Bytes stored(body.begin(), body.end() - static_cast<std::ptrdiff_t>(c.Cut));
        testkit::PutU32LE(stored, 4, c.Count);
        const SprSharpLayout layout = ReadSprSharpLayout(Record(stored));
        ASSERT_EQ(layout.Frames.size(), c.Sprites.size());
        EXPECT_EQ(layout.SpriteCount, static_cast<std::int32_t>(c.Sprites.size()));
        for (std::size_t i = 0; i < c.Sprites.size(); ++i) {
            const auto sprite = Decode(stored, static_cast<std::int32_t>(i));
            // A sprite that does not decode is compared as an empty grid, which is how the last
            // case states that its second frame is counted but has no image.
            EXPECT_EQ(sprite ? PixelRows(*sprite->Image) : Grid{}, c.Sprites[i]) << i;
        }
    }
}

TEST_F(SprSharpTest, TriesTheChunksPaletteThen4096) {
    // 0x10007 has 7 in its low 16 bits. Cut to 16 bits it would find PALT 7, so expecting 4096
    // shows that the whole ID is compared.
    const struct {
        std::uint32_t ChunkPalette;
        bool WithFallback;
        std::int32_t Expected; // -1: no image
    } cases[] = {
        {7, true, 7}, {8, false, 8}, {99, true, 4096}, {0x10007, true, 4096}, {99, false, -1}};
    for (const auto& c : cases) {
        Write(c.WithFallback);
        const Bytes commands = SprSharpCommands().Row(SprSharpRow().Pixels({1})).End().Data();
        const auto sprite = Decode(SprSharpBody({Sprite(1, 1, commands)}, c.ChunkPalette));
        if (c.Expected < 0) {
            EXPECT_FALSE(sprite.has_value());
            continue;
        }
        ASSERT_TRUE(sprite.has_value()) << c.ChunkPalette;
        EXPECT_EQ(sprite->PaletteUsed, c.Expected);
        // Turns the palette ID back into the tag that Write() gave it: 7 becomes 70 and 8 becomes
        // 80. 4096 needs its own branch because ten times that does not fit a byte.
        const auto tag = static_cast<std::uint8_t>(c.Expected == 4096 ? 96 : c.Expected * 10);
        EXPECT_EQ(sprite->Image->Pixel(0, 0), P(1, tag));
        EXPECT_EQ(sprite->Background, P(255, tag));
    }
}

TEST_F(SprSharpTest, OffsetsAndHeadersPastTheBodyDecodeToNothing) {
    Write();
    const Bytes commands = SprSharpCommands().Row(SprSharpRow().Pixels({1})).End().Data();
    const Bytes good = SprSharpBody({Sprite(1, 1, commands), Sprite(1, 1, commands)}, 7);
    Bytes farOffset = good;
    // Only sprite 0 gets the bad offset. Sprite 1 must still decode, so one bad entry does not
    // spoil the rest.
    testkit::PutU32LE(farOffset, testkit::SpriteOffsetField(0), 0xFFFFFFFF);
    Bytes cutHeader = good;
    // Points sprite 1 at the last seven bytes of the body, too few for its header.
    testkit::PutU32LE(cutHeader, testkit::SpriteOffsetField(1),
                      static_cast<std::uint32_t>(good.size() - 7));
    Bytes hugeCount = good;
    // 0x7FFFFFFE is a valid index by this count, so the refusal below has to come from the body's
    // size. The layout likewise holds no more frames than there are four-byte offsets after the
    // 12-byte header.
    testkit::PutU32LE(hugeCount, 4, 0x7FFFFFFF);
    EXPECT_FALSE(Decode(farOffset, 0));
    EXPECT_TRUE(Decode(farOffset, 1));
    EXPECT_FALSE(Decode(cutHeader, 1));
    EXPECT_FALSE(Decode(hugeCount, 0x7FFFFFFE)) << "no offset for it in the body";
    EXPECT_EQ(ReadSprSharpLayout(Record(hugeCount)).Frames.size(), (good.size() - 12) / 4);
    // Fourteen bytes are the 12-byte header and half of the first offset.
    EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + 14), 0));
}

TEST_F(SprSharpTest, ACommandCutShortPaintsWhatIsPresentAndEndsTheSprite) {
    Write();
    // None of these streams has an end command, so running out of bytes must itself end the
    // sprite. In the first, the row announces 8 bytes and code 3 announces four colours, but just
    // two colours follow: they are painted and the rest stays background.
    const struct {
        Bytes Stream;
        Grid Expected;
    } cases[] = {
        {{4, 8, 3, 4, 1, 2}, {{P(1), P(2), B, B}}},    // two of four colours
        {{4, 8, 3, 1, 1, 0, 2, 3}, {{P(1), B, B, B}}}, // code 2 without its colour
        {{4, 6, 3, 1, 1, 0, 4}, {{P(1), B, B, B}}},    // a lone code byte
        {{4, 200, 3, 1, 1}, {{P(1), B, B, B}}},        // a row count past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeRows(SprSharpBody({Sprite(4, 1, c.Stream)}, 7)), c.Expected);
    }
}

TEST_F(SprSharpTest, ASpriteTooLargeToAllocateRaisesOutOfMemoryNamingIt) {
    Write();
    // A small sprite comes first so that the large one has index 1, the number that the message
    // must contain.
    const Bytes body = SprSharpBody(
        {Sprite(1, 1, {5, 0}), Sprite(65535, 65535, SprSharpCommands().End().Data())}, 7);
    // Caught by hand rather than with EXPECT_THROW, because the text of the exception is checked
    // as well.
    try {
        (void)Decode(body, 1);
        ADD_FAILURE() << "a 65535 x 65535 sprite was decoded";
    } catch (const OutOfMemoryError& error) {
        EXPECT_NE(std::string(error.what()).find("SPR# sprite 1"), std::string::npos)
            << error.what();
    }
}

// Needs no fixture: the lines are made from the layout alone, without a palette file. Version 77
// still gets its lines, so describing a header does not depend on a version that can be decoded.
TEST(SprSharpHeaderLines, NameTheUnusualVersionsAndTheByteOrder) {
    const struct {
        std::uint32_t Version;
        bool BigEndian;
        std::vector<std::string> Lines;
    } cases[] = {
        {504, false, {"Version: 504", "Sprites: 1", "Palette: 7"}},
        {506, false, {"Version: 506 (unusual)", "Sprites: 1", "Palette: 7"}},
        {1001,
         true,
         {"Version: 1001 (the online game's form)", "Sprites: 1", "Palette: 7",
          "Byte order: big-endian"}},
        {77, false, {"Version: 77", "Sprites: 1", "Palette: 7"}},
    };
    for (const auto& c : cases) {
        const Bytes body = SprSharpBody({Sprite(1, 1, {5, 0})}, 7, c.Version, c.BigEndian);
        EXPECT_EQ(SprSharpHeaderLines(ReadSprSharpLayout(Record(body))), c.Lines);
    }
}

} // namespace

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
using Grid = testkit::PixelGrid;
using Sprite = testkit::SprSharpSprite;

// Colour c of the palette tagged t is RGB(c, t, 50); entry 255 is the background.
constexpr TColor P(std::uint8_t c, std::uint8_t tag = 70) {
    return RGB(c, tag, 50);
}
constexpr TColor B = P(255);

Bytes PaletteBody(std::uint8_t tag) {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(P(static_cast<std::uint8_t>(c), tag));
    }
    return testkit::PaltBody(colours);
}

class SprSharpTest : public ::testing::Test {
protected:
    // PALT 7 (tag 70) and 8 (tag 80), and PALT 4096 (tag 96) when asked.
    void Write(bool withFallback = false) {
        testkit::IffWriter file;
        file.Chunk("PALT", 7, "seven", PaletteBody(70));
        file.Chunk("PALT", 8, "eight", PaletteBody(80));
        if (withFallback) {
            file.Chunk("PALT", 4096, "fallback", PaletteBody(96));
        }
        file.WriteTo(temp.Path());
    }
    std::optional<SprSharpImage> Decode(Bytes body, std::int32_t index = 0) {
        return DecodeSprSharpSprite(temp.Path(), testkit::BodyRecord("SPR#", std::move(body)),
                                    index);
    }
    Grid DecodeRows(std::uint16_t width, std::uint16_t height, const Bytes& commands) {
        const auto sprite = Decode(SprSharpBody({Sprite(width, height, 0, commands)}, 7));
        EXPECT_TRUE(sprite.has_value());
        return sprite ? PixelRows(*sprite->Image) : Grid{};
    }

    testkit::TempFile temp;
};

TEST_F(SprSharpTest, ReadsTheHeaderAsStored) {
    Bytes body = SprSharpBody({}, 0xFFFFFFFF, 505);
    testkit::PutU32LE(body, 4, 0x80000000);
    const SprSharpHeader header = ReadSprSharpHeader(testkit::BodyRecord("SPR#", body));
    EXPECT_EQ(header.Version, 505);
    EXPECT_EQ(header.Count, INT32_MIN);
    EXPECT_EQ(header.PaletteId, -1);
    const SprSharpHeader cut = ReadSprSharpHeader(testkit::BodyRecord("SPR#", {0xF6, 0x01}));
    EXPECT_EQ(cut.Version, 502);
    EXPECT_EQ(cut.Count, 0);
}

// Row fills can revisit rows without end; after four times the sprite's pixels it stops.
TEST_F(SprSharpTest, PaintingStopsOnceTheSpriteIsPaintedOverFourTimes) {
    Write();
    SprSharpCommands commands;
    for (std::uint8_t colour = 1; colour <= 6; ++colour) {
        commands.Repeat(2, colour).FillRows(0).EndRow(); // up a row and down again: row 0
    }
    EXPECT_EQ(DecodeRows(2, 1, commands.Data()), (Grid{{P(5), P(5)}}));
}

TEST_F(SprSharpTest, CarriesOutTheCommandTableOnABackgroundOfEntry255) {
    Write();
    SprSharpCommands commands;
    commands.Repeat(2, 1).Pixels({2, 3, 4}).EndRow();       // row 0; 4 falls off the right
    commands.Background(1).Pixels({5}).Repeat(0, 6);        // row 1
    commands.Command(0, 200).Command(7, 9).Command(200, 3); // nothing
    commands.Pixels({6, 7}).EndRow();                       // at the width: just the next row
    commands.Pixels({8, 8, 8, 8}).EndRow().Pixels({9, 9});  // rows 2 and 3
    commands.FillRows(0);                                   // back up to row 2
    commands.FillRows(2);                                   // fills row 2 only, on to row 3
    commands.Repeat(1, 11).FillRows(1).Pixels({12});        // count 1 stays on the row
    commands.EndRow();                                      // the rest of row 3
    commands.Background(2).Pixels({13});                    // row 4
    commands.FillRows(0).FillRows(1);                       // up to row 3, painting nothing
    commands.End().Pixels({14});
    const auto sprite = Decode(SprSharpBody({Sprite(4, 5, 0, commands.Data())}, 7));
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->Background, B);
    EXPECT_EQ(sprite->Image->TransparentColor, B);
    EXPECT_EQ(sprite->PaletteUsed, 7);
    EXPECT_EQ(PixelRows(*sprite->Image), (Grid{{P(1), P(1), P(2), P(3)},
                                               {B, P(5), P(6), P(7)},
                                               {B, B, B, B},
                                               {P(12), B, B, B},
                                               {B, B, P(13), B}}));
}

// Written by hand so the filler bytes show: a filler read as a code byte would paint garbage.
TEST_F(SprSharpTest, SkipsAFillerAfterEveryCommandThatEndsAtAnOddOffset) {
    Write();
    ByteWriter stream;
    stream.U8(2).U8(0).U8(1).U8(0x03); // code 2, count 0: its colour byte, filler
    stream.U8(3).U8(2).U8(4).U8(5);    // two colours, no filler
    stream.U8(3).U8(1).U8(6).U8(0x03); // one colour, filler
    stream.U8(2).U8(1).U8(7).U8(0x03); // one pixel of colour 7, filler
    stream.U8(5).U8(0);
    EXPECT_EQ(DecodeRows(4, 1, stream.Data()), (Grid{{P(4), P(5), P(6), P(7)}}));
}

TEST_F(SprSharpTest, DecodesOnlyAcceptedVersionsAndIndicesInRange) {
    Write();
    SprSharpCommands commands;
    commands.Pixels({1, 2}).End();
    const std::vector<Sprite> sprites{Sprite(2, 1, 0, commands.Data()),
                                      Sprite(1, 1, 0, SprSharpCommands().Pixels({3}).Data())};
    const auto first = Decode(SprSharpBody(sprites, 7, 504));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(PixelRows(*first->Image), (Grid{{P(1), P(2)}}));
    for (const std::uint32_t version : {502U, 505U}) {
        const auto same = Decode(SprSharpBody(sprites, 7, version));
        ASSERT_TRUE(same.has_value()) << version;
        EXPECT_EQ(PixelRows(*same->Image), PixelRows(*first->Image));
    }
    const auto second = Decode(SprSharpBody(sprites, 7), 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(PixelRows(*second->Image), (Grid{{P(3)}}));
    for (const std::uint32_t version : {503U, 0U, 1000U}) {
        EXPECT_FALSE(Decode(SprSharpBody(sprites, 7, version))) << version;
    }
    for (const std::int32_t index : {-1, 2, INT32_MAX, INT32_MIN}) {
        EXPECT_FALSE(Decode(SprSharpBody(sprites, 7), index)) << index;
    }
    EXPECT_FALSE(Decode(SprSharpBody({}, 7), 0));
    EXPECT_FALSE(Decode({}, 0));
}

TEST_F(SprSharpTest, TriesTheChunksPaletteThenTheSpritesWordThen4096) {
    const struct {
        std::uint32_t ChunkPalette;
        std::uint16_t Word;
        bool WithFallback;
        std::int32_t Expected; // -1: no image
    } cases[] = {
        {7, 8, true, 7},      {99, 8, true, 8},  {0x10007, 8, false, 8},
        {99, 98, true, 4096}, {7, 98, false, 7}, {99, 98, false, -1},
    };
    for (const auto& c : cases) {
        Write(c.WithFallback);
        const Bytes commands = SprSharpCommands().Pixels({1}).End().Data();
        const auto sprite = Decode(SprSharpBody({Sprite(1, 1, c.Word, commands)}, c.ChunkPalette));
        if (c.Expected < 0) {
            EXPECT_FALSE(sprite.has_value());
            continue;
        }
        ASSERT_TRUE(sprite.has_value()) << c.ChunkPalette << " / " << c.Word;
        EXPECT_EQ(sprite->PaletteUsed, c.Expected);
        const auto tag = static_cast<std::uint8_t>(c.Expected == 4096 ? 96 : c.Expected * 10);
        EXPECT_EQ(sprite->Image->Pixel(0, 0), P(1, tag));
        EXPECT_EQ(sprite->Background, P(255, tag));
    }
}

TEST_F(SprSharpTest, OffsetsAndHeadersPastTheBodyDecodeToNothing) {
    Write();
    const Bytes commands = SprSharpCommands().Pixels({1}).End().Data();
    const Bytes good = SprSharpBody({Sprite(1, 1, 0, commands), Sprite(1, 1, 0, commands)}, 7);
    Bytes farOffset = good;
    testkit::PutU32LE(farOffset, testkit::SpriteOffsetField(0), 0xFFFFFFFF);
    Bytes cutHeader = good;
    testkit::PutU32LE(cutHeader, testkit::SpriteOffsetField(1),
                      static_cast<std::uint32_t>(good.size() - 9));
    Bytes hugeCount = good;
    testkit::PutU32LE(hugeCount, 4, 0x7FFFFFFF);
    EXPECT_FALSE(Decode(farOffset, 0));
    EXPECT_TRUE(Decode(farOffset, 1));
    EXPECT_FALSE(Decode(cutHeader, 1));
    EXPECT_FALSE(Decode(hugeCount, 0x7FFFFFFE)) << "no offset for it in the body";
    EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + 14), 0));
}

TEST_F(SprSharpTest, ACommandCutShortPaintsWhatIsPresentAndEndsTheSprite) {
    Write();
    const struct {
        Bytes Stream;
        Grid Expected;
    } cases[] = {
        {{3, 4, 1, 2}, {{P(1), P(2), B, B}}},    // two of four colours
        {{3, 1, 1, 0, 2, 3}, {{P(1), B, B, B}}}, // code 2 without its colour
        {{3, 1, 1, 0, 9}, {{P(1), B, B, B}}},    // a lone code byte
        {{3, 1, 1}, {{P(1), B, B, B}}},          // no filler, no end
    };
    for (const auto& c : cases) {
        const Bytes body = SprSharpBody({Sprite(4, 1, 0, c.Stream)}, 7);
        const auto sprite = Decode(body);
        ASSERT_TRUE(sprite.has_value());
        EXPECT_EQ(PixelRows(*sprite->Image), c.Expected);
    }
}

TEST_F(SprSharpTest, ASpriteTooLargeToAllocateRaisesOutOfMemoryNamingIt) {
    Write();
    const Bytes body = SprSharpBody(
        {Sprite(1, 1, 0, {5, 0}), Sprite(65535, 65535, 0, SprSharpCommands().End().Data())}, 7);
    try {
        (void)Decode(body, 1);
        ADD_FAILURE() << "a 65535 x 65535 sprite was decoded";
    } catch (const OutOfMemoryError& error) {
        EXPECT_NE(std::string(error.what()).find("SPR# sprite 1"), std::string::npos)
            << error.what();
    }
}

} // namespace

#pragma once

// Builders for PALT, SPR2 and SPR# chunk bodies, for tests, fuzz seeds, benchmarks and the
// demo file. Every body is little-endian, as the game writes it.
//
//   Spr2Commands rows;
//   rows.Row().Pixels({{10, 1}, {20, 2}}).Row().Skip(1).ColourOnly({3}).End();
//   Bytes body = Spr2Body({Spr2Sprite(2, 2, 7, rows.Data())}, 7);
//
// Sprites are laid out at even body offsets, so the padding a command stream writes to keep
// its own length even is the padding the decoders expect at odd body offsets.

#include "graphics/Bitmap.h"
#include "graphics/Color.h"
#include "iff/ChunkRecord.h"
#include "testkit/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// A PALT body: 16 header bytes, then `entryCount` colours of 3 bytes (red, green, blue).
// Colours past the end of the list are written black; a count below 256 makes a short body.
Bytes PaltBody(const std::vector<TColor>& colours, std::size_t entryCount = 256);

// Overwrites four bytes of a body with a little-endian value (a count, an offset, ...).
void PutU32LE(Bytes& bytes, std::size_t offset, std::uint32_t value);

struct DepthColour {
    std::uint8_t Depth;
    std::uint8_t Colour;
};

struct DepthColourAlpha {
    std::uint8_t Depth;
    std::uint8_t Colour;
    std::uint8_t Alpha;
};

// An SPR2 command stream: a 16-bit word per command (code in the top 3 bits, count in the low
// 13), then its data. Painting commands are followed by a filler byte when their data leave
// the stream at an odd length. A count above 8191 throws std::invalid_argument.
class Spr2Commands {
public:
    Spr2Commands& Row(std::uint16_t count = 0);                         // code 0
    Spr2Commands& Pixels(const std::vector<DepthColour>& pixels);       // code 1
    Spr2Commands& PixelsAlpha(const std::vector<DepthColourAlpha>& px); // code 2
    Spr2Commands& Skip(std::uint16_t pixels);                           // code 3
    Spr2Commands& SkipRows(std::uint16_t rows);                         // code 4
    Spr2Commands& End();                                                // code 5
    Spr2Commands& ColourOnly(const std::vector<std::uint8_t>& colours); // code 6
    // A bare command word with no data and no filler (code 7, or a deliberately broken stream).
    Spr2Commands& Word(unsigned code, unsigned count);
    Spr2Commands& Raw(const Bytes& bytes);

    [[nodiscard]] const Bytes& Data() const { return out_.Data(); }

private:
    void Pad();
    ByteWriter out_;
};

struct Spr2Sprite {
    Spr2Sprite(std::uint16_t width, std::uint16_t height, std::uint16_t paletteId, Bytes commands,
               std::uint32_t flags = 0)
        : Width(width), Height(height), PaletteId(paletteId), Flags(flags),
          Commands(std::move(commands)) {}

    std::uint16_t Width;
    std::uint16_t Height;
    std::uint16_t PaletteId;
    std::uint32_t Flags;
    Bytes Commands;
};

// An SPR2 body: version, sprite count, chunk palette ID, the offset table, then each sprite
// (width, height, flags, palette ID, 6 zero bytes, commands) at the offset the table gives.
// Version 1001 writes the online form: version, palette ID, count, then each sprite led by
// its version (1001) and size.
Bytes Spr2Body(const std::vector<Spr2Sprite>& sprites, std::uint32_t paletteId,
               std::uint32_t version = 1000);

// Where the offset of sprite `index` sits in an SPR2 or SPR# body (the count sits at 4).
constexpr std::size_t SpriteOffsetField(std::size_t index) {
    return 12 + 4 * index;
}

// The pixel commands of one SPR# row: 0x01 leaves pixels unpainted, 0x02 repeats one
// index (written with a pad byte), 0x03 lists indices (padded to an even length).
class SprSharpRow {
public:
    SprSharpRow& Transparent(std::uint8_t count) { return Command(1, count); }
    SprSharpRow& Repeat(std::uint8_t count, std::uint8_t colour) {
        return Command(2, count, {colour, 0});
    }
    SprSharpRow& Pixels(const std::vector<std::uint8_t>& colours); // code 3
    SprSharpRow& Command(std::uint8_t code, std::uint8_t count, const Bytes& data = {});
    SprSharpRow& Raw(const Bytes& bytes);

    [[nodiscard]] const Bytes& Data() const { return out_.Data(); }

private:
    ByteWriter out_;
};

// An SPR# frame's commands, a code byte and a count byte each: start markers, rows (0x04
// with the byte count of the whole row, these two bytes included), runs of blank rows
// (0x09) and the end (0x05). A row of more than 253 bytes throws std::invalid_argument.
class SprSharpCommands {
public:
    SprSharpCommands& Start(std::uint8_t code = 0, std::uint8_t count = 0) {
        return Command(code, count);
    }
    SprSharpCommands& Row(const SprSharpRow& row);
    SprSharpCommands& BlankRows(std::uint8_t count) { return Command(9, count); }
    SprSharpCommands& End() { return Command(5, 0); }
    SprSharpCommands& Command(std::uint8_t code, std::uint8_t count);
    SprSharpCommands& Raw(const Bytes& bytes);

    [[nodiscard]] const Bytes& Data() const { return out_.Data(); }

private:
    ByteWriter out_;
};

struct SprSharpSprite {
    SprSharpSprite(std::uint16_t width, std::uint16_t height, Bytes commands)
        : Width(width), Height(height), Commands(std::move(commands)) {}

    std::uint16_t Width;
    std::uint16_t Height;
    Bytes Commands;
};

// An SPR# body: version, count, chunk palette ID, the offset table, then each frame (4 zero
// bytes, height, width, commands) at the offset the table gives. Version 1001 writes the
// online form instead: no offset table, each frame led by its version (1001) and its size.
// `bigEndian` writes every integer most significant byte first.
Bytes SprSharpBody(const std::vector<SprSharpSprite>& sprites, std::uint32_t paletteId,
                   std::uint32_t version = 504, bool bigEndian = false);

// A record holding `body`, as the chunk table would give it, for decoders that take one.
CIFFType BodyRecord(std::string type, Bytes body);

// The pixels of an image row by row, so a test compares a whole picture at once.
using PixelGrid = std::vector<std::vector<TColor>>;
PixelGrid PixelRows(const TBitmap& image);

} // namespace testkit

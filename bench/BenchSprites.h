#pragma once

// Sprites drawn like the game's objects: a body with a translucent rim, holes, a pane of
// glass, transparent rows above and below it and, on every other sprite, a transparent gap
// across the middle. Encoded as the game does: row skips for empty rows, pixel skips for
// transparent runs, depth and colour for opaque runs, alpha too for translucent ones.

#include "testkit/ByteWriter.h"

#include <cstdint>

namespace bench {

enum class Coverage { None, Opaque, Translucent };

struct ObjectPixel {
    Coverage Cover = Coverage::None;
    std::uint8_t Colour = 0;
    std::uint8_t Alpha = 31; // 0..31
    std::uint8_t Depth = 0;
};

// How the body is painted. Shaded: a gradient with a dither, as drawn sprites are, so
// neighbours seldom share a colour, with flat paint on the glass and on a band across the
// body. Flat: one colour per 8 pixels of a row everywhere, so an SPR# stream needs a command
// for every 8 pixels (the hardest case for a decoder against a plain fill).
enum class Paint { Shaded, Flat };

// Pixel (x, y) of object sprite number `sprite` of width x height; the number varies the shape.
ObjectPixel ObjectSpritePixel(int sprite, int width, int height, int x, int y,
                              Paint paint = Paint::Shaded);

// The command stream of an object sprite. With `colourOnly`, opaque runs carry no depth.
testkit::Bytes ObjectSpr2Stream(int sprite, int width, int height, bool colourOnly);
// The same picture as an SPR# frame: rows of colour runs, repeated colours and transparent
// runs, and runs of blank rows for the empty ones.
testkit::Bytes ObjectSprSharpStream(int sprite, int width, int height, Paint paint = Paint::Shaded);

// A PALT body of 256 colours.
testkit::Bytes BenchPalette();

// The decoding inputs: 12 sprites of 256 x 256 each, every fourth SPR2 sprite colour-only.
inline constexpr int LargeSpriteCount = 12;
inline constexpr int LargeSpriteSide = 256;
// An SPR# row holds at most 253 bytes of commands, so its sprites are narrower: 12 of 120 x 120.
inline constexpr int LargeSprSharpSide = 120;
testkit::Bytes LargeSpr2Body(std::uint16_t paletteId);
testkit::Bytes LargeSprSharpBody(std::uint16_t paletteId, Paint paint = Paint::Shaded);

} // namespace bench

#pragma once

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <functional>
#include <optional>

// The demo's pictures, drawn from formulas so the file is the same on every run.

// What one sprite pixel holds; nothing for a transparent one.
struct DemoPixel {
    std::uint8_t Colour;
    std::uint8_t Alpha = 31; // 0..31; 31 is opaque
    std::uint8_t Depth = 0;
};
using PixelFunction = std::function<std::optional<DemoPixel>(int x, int y)>;

// Palette entries the drawings use.
namespace DemoColour {
inline constexpr std::uint8_t GreyRamp = 1;    // 1..63
inline constexpr std::uint8_t RedRamp = 64;    // 64..127
inline constexpr std::uint8_t GreenRamp = 128; // 128..191
inline constexpr std::uint8_t BlueRamp = 192;  // 192..223
inline constexpr std::uint8_t Brown = 224;     // 224..239
inline constexpr std::uint8_t White = 240;
inline constexpr std::uint8_t Yellow = 241;
inline constexpr std::uint8_t Background = 255; // fuchsia: transparent in SPR# pictures
} // namespace DemoColour

testkit::Bytes DemoPalette();

// An SPR2 command stream for a w x h sprite: each row opens with a row command, transparent
// runs are skips, opaque runs carry depth and colour, translucent runs alpha too.
// With `colourOnly`, opaque pixels carry colour alone (the depth image stays empty).
testkit::Bytes Spr2Stream(int width, int height, const PixelFunction& pixel,
                          bool colourOnly = false);

// An SPR# frame: a row of colour runs and transparent runs for every row of the picture.
testkit::Bytes SprSharpStream(int width, int height, const PixelFunction& pixel);

// The house parts, the tree, the sun and a hedge, in this order in the demo's SPR2 chunk.
testkit::Bytes HousePartsBody(std::uint16_t paletteId);
// Four small pictures in the demo's SPR# chunk, the last with blank rows between bars.
testkit::Bytes IconsBody(std::uint16_t paletteId);

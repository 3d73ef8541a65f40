/*
 * Draws small pictures by formula and packs them, with a palette to match, into chunk bodies. A
 * picture is a function from x and y to a DemoPixel, or to nothing where it is transparent.
 * Spr2Stream and SprSharpStream walk such a function row by row and turn runs of like pixels into
 * commands, and HousePartsBody and IconsBody gather the streams with their sizes. The streams ask
 * for the same point more than once, so a picture must depend on nothing but its coordinates.
 * Colours are palette indexes, so the ramps used by the pictures must match the ranges DemoPalette
 * fills.
 */
#include "DemoSprites.h"

#include "graphics/Color.h"
#include "testkit/SpriteWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

using testkit::Bytes;

namespace {

std::uint8_t Ramp(std::uint8_t first, int steps, double level) {
    const int step = std::clamp(static_cast<int>(level * steps), 0, steps - 1);
    return static_cast<std::uint8_t>(first + step);
}

// Runs from 40 at the top towards 220 at the bottom: row 24 of 48 gives 40 + 90 = 130. The result
// fits a byte as long as y does not exceed the height.
std::uint8_t DepthOf(int y, int height) {
    return static_cast<std::uint8_t>(40 + 180 * y / std::max(1, height));
}

// Opaque inside the disc, translucent over its last `edge` pixels, nothing outside.
std::optional<std::uint8_t> DiscAlpha(int x, int y, double cx, double cy, double radius,
                                      double edge) {
    // Adding 0.5 measures from the middle of the pixel, not from its corner.
    const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    if (distance > radius) {
        return std::nullopt;
    }
    // Full alpha is 31. With an edge of 3, a pixel 1.5 inside the rim gets 0.5 * 31, cut to 15.
    // The lower bound of 0.1 keeps the outermost pixels at 3 instead of letting them fade to 0.
    const double inside = (radius - distance) / edge;
    return static_cast<std::uint8_t>(std::clamp(inside, 0.1, 1.0) * 31);
}

std::optional<DemoPixel> Wall(int x, int y) {
    // Bricks are 16 by 8 with the mortar in their last row and column. Odd courses are shifted by
    // half a brick: the upright joint is at x = 15 in the first course and at x = 7 in the second.
    const bool mortar = y % 8 == 7 || (x + (y / 8 % 2) * 8) % 16 == 15;
    if (mortar) {
        return DemoPixel{static_cast<std::uint8_t>(DemoColour::GreyRamp + 40), 31, DepthOf(y, 48)};
    }
    // A speckle computed from the coordinates, between 0.35 and about 0.82, which looks uneven yet
    // comes out the same on each call.
    const double shade = 0.35 + 0.5 * ((x * 7 + y * 13) % 17) / 17.0;
    return DemoPixel{Ramp(DemoColour::RedRamp, 64, shade), 31, DepthOf(y, 48)};
}

std::optional<DemoPixel> Roof(int x, int y) {
    // The triangle widens from the single pixel x = 40 in row 0, where half is 1, to x = 1 to 79
    // in row 31, where half is 40.
    const int half = 40 * (y + 1) / 32;
    const int distance = std::abs(x - 40);
    if (distance >= half) {
        return std::nullopt;
    }
    // The two outermost pixels on either side are translucent, which softens the slope.
    const auto alpha = static_cast<std::uint8_t>(half - distance <= 2 ? 14 : 31);
    const auto shade = static_cast<std::uint8_t>(DemoColour::Brown + (y % 4 == 0 ? 2 : 8));
    return DemoPixel{shade, alpha, DepthOf(y, 32)};
}

std::optional<DemoPixel> Door(int x, int y) {
    if (x == 12 && y == 15) {
        return DemoPixel{DemoColour::Yellow};
    }
    // Gives just a colour and leaves alpha and depth at DemoPixel's defaults; the door's stream is
    // made with colourOnly, so its opaque runs carry no depth.
    return DemoPixel{static_cast<std::uint8_t>(DemoColour::Brown + (x % 5 == 0 ? 1 : 5))};
}

std::optional<DemoPixel> Window(int x, int y) {
    // The outer border of a 20 by 16 picture plus one upright and one level bar. The panes between
    // them are translucent, with an alpha of 18.
    const bool frame = x == 0 || y == 0 || x == 19 || y == 15 || x == 9 || y == 7;
    if (frame) {
        return DemoPixel{DemoColour::White, 31, 60};
    }
    return DemoPixel{Ramp(DemoColour::BlueRamp, 32, 0.4 + y / 30.0), 18, 70};
}

std::optional<DemoPixel> Tree(int x, int y) {
    if (y >= 40) {
        if (x >= 16 && x < 24) {
            return DemoPixel{static_cast<std::uint8_t>(DemoColour::Brown + 3), 31, DepthOf(y, 64)};
        }
        return std::nullopt;
    }
    const auto alpha = DiscAlpha(x, y, 20, 20, 20, 3);
    if (!alpha) {
        return std::nullopt;
    }
    // An apple on the left of the crown shows which way the tree is turned.
    if (std::hypot(x - 9.0, y - 24.0) < 3.0) {
        return DemoPixel{static_cast<std::uint8_t>(DemoColour::RedRamp + 60), 31, DepthOf(y, 64)};
    }
    // The light is strongest at (13, 12), up and left of the crown's middle, where it is 0.9, and
    // falls off with distance.
    const double light = 0.3 + 0.6 * (1.0 - std::hypot(x - 13.0, y - 12.0) / 30.0);
    return DemoPixel{Ramp(DemoColour::GreenRamp, 64, light), *alpha, DepthOf(y, 64)};
}

std::optional<DemoPixel> Sun(int x, int y) {
    const auto alpha = DiscAlpha(x, y, 12, 12, 12, 4);
    if (!alpha) {
        return std::nullopt;
    }
    return DemoPixel{DemoColour::Yellow, *alpha, 10};
}

// Bushes with a bumpy, leafy top, nearer the camera than anything of the house.
std::optional<DemoPixel> Hedge(int x, int y) {
    constexpr std::uint8_t Near = 4;
    // The top edge moves between row 0 and row 4. At x = 0 it is 4: rows 0 to 3 are empty, rows 4
    // and 5 translucent, and the rest opaque.
    const double top = 4.0 * (1.0 - std::abs(std::sin(x * 0.4)));
    if (y < top) {
        return std::nullopt;
    }
    const auto alpha = static_cast<std::uint8_t>(y < top + 1.5 ? 16 : 31);
    const double light = 0.2 + 0.45 * ((x * 5 + y * 11) % 13) / 13.0 + 0.2 * (1.0 - y / 18.0);
    return DemoPixel{Ramp(DemoColour::GreenRamp, 64, light), alpha, Near};
}

// Splits a row into runs of pixels of one kind.
enum class RunKind { Transparent, Opaque, Translucent };

// A pixel that is there with an alpha of 0 still counts as translucent; just a missing one is
// transparent.
RunKind KindOf(const std::optional<DemoPixel>& pixel) {
    if (!pixel) {
        return RunKind::Transparent;
    }
    return pixel->Alpha >= 31 ? RunKind::Opaque : RunKind::Translucent;
}

} // namespace

Bytes DemoPalette() {
    // Entries that no ramp or single colour below sets stay black.
    std::vector<TColor> colours(256, clBlack);
    for (int i = 0; i < 63; ++i) {
        colours[static_cast<std::size_t>(DemoColour::GreyRamp + i)] =
            Grey(static_cast<std::uint8_t>(i * 4));
    }
    for (int i = 0; i < 64; ++i) {
        // The factors keep the levels within a byte: at most 64 + 63 * 3 = 253 here, 244 for blue
        // and 190 for brown.
        const auto level = static_cast<std::uint8_t>(64 + i * 3);
        colours[static_cast<std::size_t>(DemoColour::RedRamp + i)] =
            RGB(level, static_cast<std::uint8_t>(level / 3), static_cast<std::uint8_t>(level / 5));
        colours[static_cast<std::size_t>(DemoColour::GreenRamp + i)] =
            RGB(static_cast<std::uint8_t>(level / 4), level, static_cast<std::uint8_t>(level / 4));
    }
    for (int i = 0; i < 32; ++i) {
        const auto level = static_cast<std::uint8_t>(120 + i * 4);
        colours[static_cast<std::size_t>(DemoColour::BlueRamp + i)] = RGB(
            static_cast<std::uint8_t>(level / 2), static_cast<std::uint8_t>(level * 3 / 4), level);
    }
    for (int i = 0; i < 16; ++i) {
        const auto level = static_cast<std::uint8_t>(70 + i * 8);
        colours[static_cast<std::size_t>(DemoColour::Brown + i)] = RGB(
            level, static_cast<std::uint8_t>(level * 2 / 3), static_cast<std::uint8_t>(level / 3));
    }
    colours[DemoColour::White] = clWhite;
    colours[DemoColour::Yellow] = RGB(250, 215, 40);
    colours[DemoColour::Background] = clFuchsia;
    return testkit::PaltBody(colours);
}

// Cuts each row into the longest runs of one RunKind and writes the command that carries what the
// kind needs. colourOnly affects opaque runs alone; translucent ones keep depth and alpha.
Bytes Spr2Stream(int width, int height, const PixelFunction& pixel, bool colourOnly) {
    testkit::Spr2Commands stream;
    for (int y = 0; y < height; ++y) {
        stream.Row();
        int x = 0;
        while (x < width) {
            const RunKind kind = KindOf(pixel(x, y));
            int end = x;
            // The first test compares pixel x with itself, so a run has at least one pixel and the
            // outer loop moves on.
            while (end < width && KindOf(pixel(end, y)) == kind) {
                ++end;
            }
            if (kind == RunKind::Transparent) {
                stream.Skip(static_cast<std::uint16_t>(end - x));
            } else if (kind == RunKind::Opaque && colourOnly) {
                std::vector<std::uint8_t> run;
                for (int i = x; i < end; ++i) {
                    run.push_back(pixel(i, y)->Colour);
                }
                stream.ColourOnly(run);
            } else if (kind == RunKind::Opaque) {
                std::vector<testkit::DepthColour> run;
                for (int i = x; i < end; ++i) {
                    run.push_back({pixel(i, y)->Depth, pixel(i, y)->Colour});
                }
                stream.Pixels(run);
            } else {
                std::vector<testkit::DepthColourAlpha> run;
                for (int i = x; i < end; ++i) {
                    const DemoPixel p = *pixel(i, y);
                    run.push_back({p.Depth, p.Colour, p.Alpha});
                }
                stream.PixelsAlpha(run);
            }
            x = end;
        }
    }
    stream.End();
    return stream.Data();
}

// This format gets colours only: any pixel that is there is drawn, and its alpha and depth are
// ignored. Blank rows are counted first and written as one command just before the next row that
// is stored.
Bytes SprSharpStream(int width, int height, const PixelFunction& pixel) {
    testkit::SprSharpCommands stream;
    stream.Start();
    std::uint8_t blankRows = 0;
    for (int y = 0; y < height; ++y) {
        bool blank = true;
        for (int x = 0; x < width && blank; ++x) {
            blank = !pixel(x, y).has_value();
        }
        // The count has to fit a byte. After 255 blank rows the next one falls through: the 255
        // are written, and that row is stored as an ordinary row.
        if (blank && blankRows < 255) {
            ++blankRows;
            continue;
        }
        if (blankRows != 0) {
            stream.BlankRows(blankRows);
            blankRows = 0;
        }
        testkit::SprSharpRow row;
        int x = 0;
        while (x < width) {
            const bool opaque = pixel(x, y).has_value();
            int end = x;
            // Runs stop at 255 pixels for the same reason; a longer one goes on as a second run.
            while (end < width && end - x < 255 && pixel(end, y).has_value() == opaque) {
                ++end;
            }
            if (opaque) {
                std::vector<std::uint8_t> run;
                for (int i = x; i < end; ++i) {
                    run.push_back(pixel(i, y)->Colour);
                }
                // A transparent run that reaches the right edge is left out, so a row ends with
                // its last drawn pixel.
                row.Pixels(run);
            } else if (end < width) {
                row.Transparent(static_cast<std::uint8_t>(end - x));
            }
            x = end;
        }
        stream.Row(row);
    }
    stream.End();
    return stream.Data();
}

// The frame flags: colour, depth and alpha, or no alpha for the door's plain runs.
constexpr std::uint32_t AllChannels = 7;
constexpr std::uint32_t ColourAndDepth = 3;

// Each size is given twice, to the sprite and to its stream, and the two must agree. The drawing
// functions also have their sizes built in, such as the roof's ridge at x = 40 or the 48 rows of
// the wall, so a new size means changing the function too.
Bytes HousePartsBody(std::uint16_t paletteId) {
    return testkit::Spr2Body(
        {
            testkit::Spr2Sprite(64, 48, paletteId, Spr2Stream(64, 48, Wall), AllChannels),
            testkit::Spr2Sprite(80, 32, paletteId, Spr2Stream(80, 32, Roof), AllChannels),
            testkit::Spr2Sprite(16, 28, paletteId, Spr2Stream(16, 28, Door, true), ColourAndDepth),
            testkit::Spr2Sprite(20, 16, paletteId, Spr2Stream(20, 16, Window), AllChannels),
            testkit::Spr2Sprite(40, 64, paletteId, Spr2Stream(40, 64, Tree), AllChannels),
            testkit::Spr2Sprite(24, 24, paletteId, Spr2Stream(24, 24, Sun), AllChannels),
            testkit::Spr2Sprite(34, 18, paletteId, Spr2Stream(34, 18, Hedge), AllChannels),
        },
        paletteId);
}

Bytes IconsBody(std::uint16_t paletteId) {
    const PixelFunction checker = [](int x, int y) -> std::optional<DemoPixel> {
        return DemoPixel{(x / 4 + y / 4) % 2 == 0
                             ? DemoColour::White
                             : static_cast<std::uint8_t>(DemoColour::RedRamp + 40)};
    };
    const PixelFunction smiley = [](int x, int y) -> std::optional<DemoPixel> {
        // 11.5 is the middle of the pixels 0 to 23.
        const double distance = std::hypot(x - 11.5, y - 11.5);
        if (distance > 11.5) {
            return std::nullopt;
        }
        const bool eye = std::hypot(x - 8.0, y - 8.0) < 2 || std::hypot(x - 15.0, y - 8.0) < 2;
        // Part of a ring of radius 6.5, cut to rows 14 to 16, which leaves the lower arc of a
        // smile.
        const bool mouth = y > 13 && y < 17 && std::abs(distance - 6.5) < 1.2;
        return DemoPixel{eye || mouth ? static_cast<std::uint8_t>(DemoColour::GreyRamp)
                                      : DemoColour::Yellow};
    };
    const PixelFunction bar = [](int x, int /*y*/) -> std::optional<DemoPixel> {
        // 32 columns over 32 steps, so column x gets exactly step x of the ramp.
        return DemoPixel{Ramp(DemoColour::BlueRamp, 32, x / 32.0)};
    };
    // Three bars with blank rows between them, the way the game stores gaps.
    const PixelFunction bars = [](int x, int y) -> std::optional<DemoPixel> {
        // Draws rows 0 to 2, 8 to 10 and 16 to 18, so SprSharpStream writes two gaps of five blank
        // rows.
        if (y % 8 >= 3) {
            return std::nullopt;
        }
        // The far corner gives (23 + 18) / 40 = 1.025, just over the top, and relies on Ramp to
        // hold it at the last of the 32 steps.
        return DemoPixel{Ramp(DemoColour::RedRamp, 32, (x + y) / 40.0)};
    };
    return testkit::SprSharpBody(
        {
            testkit::SprSharpSprite(16, 16, SprSharpStream(16, 16, checker)),
            testkit::SprSharpSprite(24, 24, SprSharpStream(24, 24, smiley)),
            testkit::SprSharpSprite(32, 8, SprSharpStream(32, 8, bar)),
            testkit::SprSharpSprite(24, 19, SprSharpStream(24, 19, bars)),
        },
        paletteId);
}

/*
 * Computes sprite pictures pixel by pixel, encodes them as SPR2 or SPR# command streams and packs
 * the streams into chunk bodies. ObjectSpritePixel decides each pixel from the sprite number, size
 * and position alone, so equal arguments give equal bytes. RowOf collects a row of pixels, and the
 * two stream writers cut it into runs wherever the coverage changes. Rows without a covered pixel
 * are only counted, and the count is written once a covered row follows.
 */
#include "BenchSprites.h"

#include "graphics/Color.h"
#include "testkit/SpriteWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

namespace {

// Runs of one kind within a row, with the row's pixels.
struct Row {
    std::vector<ObjectPixel> Pixels;

    // Also true for a row of no pixels.
    [[nodiscard]] bool Empty() const {
        return std::all_of(Pixels.begin(), Pixels.end(),
                           [](const ObjectPixel& p) { return p.Cover == Coverage::None; });
    }
    // The end of the run of pixels of the same coverage that starts at `x`.
    [[nodiscard]] std::size_t RunEnd(std::size_t x, std::size_t longest) const {
        std::size_t end = x;
        while (end < Pixels.size() && end - x < longest && Pixels[end].Cover == Pixels[x].Cover) {
            ++end;
        }
        return end;
    }
    // The last covered pixel + 1: encoders leave a row's trailing transparent run out.
    [[nodiscard]] std::size_t CoveredEnd() const {
        std::size_t end = Pixels.size();
        while (end > 0 && Pixels[end - 1].Cover == Coverage::None) {
            --end;
        }
        return end;
    }
};

Row RowOf(int sprite, int width, int height, int y, Paint paint = Paint::Shaded) {
    Row row;
    for (int x = 0; x < width; ++x) {
        row.Pixels.push_back(ObjectSpritePixel(sprite, width, height, x, y, paint));
    }
    return row;
}

// Reads the coverage of the pixel at x only, so x to end must be a non-empty run from RunEnd.
// `colourOnly` changes opaque runs alone; translucent ones keep depth and alpha.
void Spr2Run(testkit::Spr2Commands& stream, const Row& row, std::size_t x, std::size_t end,
             bool colourOnly) {
    const Coverage cover = row.Pixels[x].Cover;
    if (cover == Coverage::None) {
        stream.Skip(static_cast<std::uint16_t>(end - x));
    } else if (cover == Coverage::Opaque && colourOnly) {
        std::vector<std::uint8_t> run;
        for (std::size_t i = x; i < end; ++i) {
            run.push_back(row.Pixels[i].Colour);
        }
        stream.ColourOnly(run);
    } else if (cover == Coverage::Opaque) {
        std::vector<testkit::DepthColour> run;
        for (std::size_t i = x; i < end; ++i) {
            run.push_back({row.Pixels[i].Depth, row.Pixels[i].Colour});
        }
        stream.Pixels(run);
    } else {
        std::vector<testkit::DepthColourAlpha> run;
        for (std::size_t i = x; i < end; ++i) {
            run.push_back({row.Pixels[i].Depth, row.Pixels[i].Colour, row.Pixels[i].Alpha});
        }
        stream.PixelsAlpha(run);
    }
}

// A covered run as SPR# commands: repeats for four or more equal colours, literal runs else.
void SprSharpColours(testkit::SprSharpRow& stream, const Row& row, std::size_t x, std::size_t end) {
    constexpr std::size_t MinRepeat = 4;
    constexpr std::size_t MaxCount = 255;
    std::vector<std::uint8_t> literal;
    const auto flush = [&] {
        if (!literal.empty()) {
            stream.Pixels(literal);
            literal.clear();
        }
    };
    while (x < end) {
        // Colours 5 5 5 5 5 9 9 7 become a repeat of five 5s and the literals 9 9 7. A shorter run
        // moves on by one pixel only, and the search starts again from there.
        std::size_t same = x;
        while (same < end && same - x < MaxCount &&
               row.Pixels[same].Colour == row.Pixels[x].Colour) {
            ++same;
        }
        if (same - x >= MinRepeat) {
            // Literals gathered so far lie to the left of the repeat, so they have to be written
            // first.
            flush();
            stream.Repeat(static_cast<std::uint8_t>(same - x), row.Pixels[x].Colour);
            x = same;
            continue;
        }
        literal.push_back(row.Pixels[x].Colour);
        if (literal.size() == MaxCount) {
            flush();
        }
        ++x;
    }
    flush();
}

} // namespace

ObjectPixel ObjectSpritePixel(int sprite, int width, int height, int x, int y, Paint paint) {
    const double cx = width / 2.0;
    const double cy = height * 0.55;
    // The radii reach at most 0.45 of the width and 0.44 of the height. With the centre at 0.55 of
    // the height, the body ends at 0.99 of it and so stays inside the sprite.
    const double rx = width * (0.36 + 0.03 * (sprite % 4));
    const double ry = height * (0.38 + 0.03 * (sprite % 3));
    const double dx = (x + 0.5 - cx) / rx;
    const double dy = (y + 0.5 - cy) / ry;
    // Squared distance from the centre in units of the radii: 1 is the edge of the ellipse. The
    // 0.5 above samples the middle of the pixel.
    const double d = dx * dx + dy * dy;
    // Covers full rows: at height 256 the limit is 6 + 1 = 7, so rows 122 to 134 are empty.
    const bool gap = sprite % 2 == 0 && std::abs(y - height / 2) < height / 40 + 1;
    // At width 256 a tile is 25 pixels and a hole 12 x 12. The minimum of 4 keeps the divisor
    // above zero and holes at least 2 pixels wide on narrow sprites.
    const int tile = std::max(width / 10, 4);
    const bool hole =
        (x / tile + y / tile + sprite) % 7 == 0 && x % tile < tile / 2 && y % tile < tile / 2;
    if (d > 1.0 || gap || hole) {
        return {};
    }
    ObjectPixel pixel;
    pixel.Cover = Coverage::Opaque;
    // Runs from 40 in the top row to at most 219, so it fits a byte.
    pixel.Depth = static_cast<std::uint8_t>(40 + y * 180 / height);
    const bool glass =
        std::abs(x - cx) < width / 10.0 && y >= cy - height / 5.0 && y < cy - height / 12.0;
    const bool band = y >= cy + height / 8.0 && y < cy + height / 8.0 + height / 16.0;
    if (paint == Paint::Flat) {
        // Blocks side by side differ by 7 modulo 200, so a colour run ends at each block border.
        // The result lies in 16 to 215.
        pixel.Colour = static_cast<std::uint8_t>(16 + (x / 8 * 7 + y / 16 + sprite * 11) % 200);
    } else if (glass || band) {
        pixel.Colour = static_cast<std::uint8_t>(glass ? 230 : 100 + sprite);
    } else {
        const int shade = y * 150 / height + (x * 7 + y * 13) % 5 + (x + y) % 2 * 2;
        pixel.Colour = static_cast<std::uint8_t>(16 + (shade + sprite * 3) % 200);
    }
    // Tested before the rim, so glass keeps its alpha of 18 even close to the edge.
    if (glass) {
        pixel.Cover = Coverage::Translucent;
        pixel.Alpha = 18;
    } else if (d > 0.88) {
        pixel.Cover = Coverage::Translucent;
        // Fades outwards: d = 0.94 gives 0.5 * 31, cut to 15. The clamp keeps the rim off 0 and
        // off 31, the value opaque pixels have.
        pixel.Alpha = static_cast<std::uint8_t>(std::clamp((1.0 - d) / 0.12 * 31, 1.0, 30.0));
    }
    return pixel;
}

testkit::Bytes ObjectSpr2Stream(int sprite, int width, int height, bool colourOnly) {
    constexpr std::size_t MaxCount = 0x1FFF;
    testkit::Spr2Commands stream;
    std::uint16_t emptyRows = 0;
    for (int y = 0; y < height; ++y) {
        const Row row = RowOf(sprite, width, height, y);
        if (row.Empty()) {
            ++emptyRows;
            continue;
        }
        // Skipped rows have to precede the next row's commands. Empty rows at the bottom reach no
        // such row, so the end command alone stands for them.
        if (emptyRows != 0) {
            stream.SkipRows(emptyRows);
            emptyRows = 0;
        }
        stream.Row();
        const std::size_t end = row.CoveredEnd();
        for (std::size_t x = 0; x < end;) {
            const std::size_t runEnd = row.RunEnd(x, MaxCount);
            Spr2Run(stream, row, x, runEnd, colourOnly);
            x = runEnd;
        }
    }
    stream.End();
    return stream.Data();
}

testkit::Bytes ObjectSprSharpStream(int sprite, int width, int height, Paint paint) {
    constexpr std::size_t MaxCount = 255;
    testkit::SprSharpCommands stream;
    stream.Start();
    std::size_t emptyRows = 0;
    // A count has to fit a byte, so 600 blank rows are written as 255, 255 and 90.
    const auto blankRows = [&] {
        while (emptyRows != 0) {
            const std::size_t rows = std::min(emptyRows, MaxCount);
            stream.BlankRows(static_cast<std::uint8_t>(rows));
            emptyRows -= rows;
        }
    };
    for (int y = 0; y < height; ++y) {
        const Row row = RowOf(sprite, width, height, y, paint);
        if (row.Empty()) {
            ++emptyRows;
            continue;
        }
        blankRows();
        testkit::SprSharpRow commands;
        const std::size_t end = row.CoveredEnd();
        for (std::size_t x = 0; x < end;) {
            const bool covered = row.Pixels[x].Cover != Coverage::None;
            // Covered runs need no limit here because SprSharpColours splits them itself. A
            // transparent run becomes a single command with a byte count, so it is cut at 255.
            const std::size_t runEnd = covered ? row.RunEnd(x, width) : row.RunEnd(x, MaxCount);
            if (covered) {
                SprSharpColours(commands, row, x, runEnd);
            } else {
                commands.Transparent(static_cast<std::uint8_t>(runEnd - x));
            }
            x = runEnd;
        }
        stream.Row(commands);
    }
    stream.End();
    return stream.Data();
}

testkit::Bytes BenchPalette() {
    std::vector<TColor> colours;
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        colours.push_back(RGB(level, static_cast<std::uint8_t>(255 - level),
                              static_cast<std::uint8_t>(i * 3 % 256)));
    }
    // Replaces the computed last entry. Shaded and flat body colours end at 215 and glass is 230,
    // so none of them shows it.
    colours[255] = clFuchsia;
    return testkit::PaltBody(colours);
}

testkit::Bytes LargeSpr2Body(std::uint16_t paletteId) {
    std::vector<testkit::Spr2Sprite> sprites;
    for (int i = 0; i < LargeSpriteCount; ++i) {
        // Sprites 3, 7 and 11 are the colour-only ones.
        sprites.emplace_back(LargeSpriteSide, LargeSpriteSide, paletteId,
                             ObjectSpr2Stream(i, LargeSpriteSide, LargeSpriteSide, i % 4 == 3));
    }
    return testkit::Spr2Body(sprites, paletteId);
}

testkit::Bytes LargeSprSharpBody(std::uint16_t paletteId, Paint paint) {
    std::vector<testkit::SprSharpSprite> sprites;
    for (int i = 0; i < LargeSpriteCount; ++i) {
        sprites.emplace_back(LargeSprSharpSide, LargeSprSharpSide,
                             ObjectSprSharpStream(i, LargeSprSharpSide, LargeSprSharpSide, paint));
    }
    return testkit::SprSharpBody(sprites, paletteId);
}

} // namespace bench

#pragma once

#include "graphics/Bitmap.h"
#include "iff/ByteReader.h"
#include "sprites/Palette.h"

// The images one SPR2 command stream paints. Alpha and depth may be absent; when present
// they have the colour image's size.
struct Spr2Canvas {
    TBitmap* Color = nullptr;
    TBitmap* Alpha = nullptr;
    TBitmap* Depth = nullptr;
    // Rows are painted right to left, starting at the last column.
    bool Mirror = false;
};

// The commands the streams of one chunk may still run in one decode. Every command takes at
// least two bytes, so the streams of a well-formed chunk run fewer commands than its body has
// bytes; streams that overlap (sprites pointing into one another) cannot run longer.
struct StreamBudget {
    std::int64_t CommandsLeft = 0;
};
// The budget for the streams of a body of this many bytes.
StreamBudget StreamBudgetFor(std::size_t bodySize);

// Runs the commands from the reader's position until code 5, until the body runs out or
// until the budget is spent; a sprite cut short keeps what was painted. `body` spans the
// whole chunk body, so its position is the body offset the alignment step looks at.
void RunSpr2Commands(ByteReader& body, const PaletteTable& palette, const Spr2Canvas& canvas,
                     StreamBudget& budget);

// The grey level of an alpha byte: 8a - 1, held within 0..255 (0 stays fully transparent).
std::uint8_t Spr2AlphaLevel(std::uint8_t alpha);

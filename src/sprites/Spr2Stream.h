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

// Runs the commands from the reader's position until code 5, or until the body runs out; a
// sprite cut short keeps what was painted. `body` spans the whole chunk body, so its
// position is the body offset the alignment step looks at.
void RunSpr2Commands(ByteReader& body, const PaletteTable& palette, const Spr2Canvas& canvas);

// The grey level of an alpha byte: 8a - 1, held within 0..255 (0 stays fully transparent).
std::uint8_t Spr2AlphaLevel(std::uint8_t alpha);

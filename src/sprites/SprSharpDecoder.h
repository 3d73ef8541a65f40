#pragma once

#include "graphics/Bitmap.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The first three fields of an SPR# body, as stored; missing bytes of a short body read 0.
struct SprSharpHeader {
    std::int32_t Version = -1;
    std::int32_t Count = -1;
    std::int32_t PaletteId = -1;
};
SprSharpHeader ReadSprSharpHeader(const CIFFType& chunk);

// How many sprites the body holds an offset for: the stored count (0 when negative), cut to
// the offsets present.
std::int32_t SprSharpSpritesPresent(const CIFFType& chunk);

// 502, 504 and 505 are decoded alike; no other version is.
bool IsSprSharpVersion(std::int32_t version);

// One decoded SPR# sprite: its image, and the colour (palette entry 255) that fills the
// background and is to be shown transparent.
struct SprSharpImage {
    std::shared_ptr<TBitmap> Image;
    TColor Background = clBlack;
    std::int32_t PaletteUsed = -1;
};

// Decodes sprite `index` (from 0) with the first PALT chunk of the source among [chunk's
// palette ID, the sprite's palette word, 4096]. Nothing when the version is not accepted, the
// index is outside 0..count - 1, the body holds no offset or no sprite header for it, or no
// palette is found. A stream that runs out before its end command keeps what was painted, as
// does one that has painted the sprite over MaxSprSharpOverdraw times (it stops there).
// An image too large to allocate throws OutOfMemoryError naming the sprite.
std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index);
// The same, charging the image to a budget shared with the caller's other images.
std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index, PixelBudget& budget);
// The same, looking the palette up in the file.
std::optional<SprSharpImage> DecodeSprSharpSprite(const std::string& fileName,
                                                  const CIFFType& chunk, std::int32_t index);

#pragma once

#include "graphics/Bitmap.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The first three fields of an SPR# body, as stored; missing bytes of a short body read 0.
// A body whose first two bytes are 0 is big-endian in every integer it holds.
struct SprSharpHeader {
    std::int32_t Version = -1;
    std::int32_t Count = -1;
    std::int32_t PaletteId = -1;
    bool BigEndian = false;
};
SprSharpHeader ReadSprSharpHeader(const CIFFType& chunk);

// How far a version is known: 502-505 are the game's own and decode alike; 501 and 506 are
// seen rarely and read the same way; 1001 is the later online game's form (no offset table,
// each frame led by its own version and size).
enum class SprSharpForm { NotRead, Usual, Unusual, Online };
SprSharpForm SprSharpFormOf(std::int32_t version);
// Any version this program reads.
bool IsSprSharpVersion(std::int32_t version);

// Where one sprite's frame lies in the body: from Offset (its 8-byte header) to End.
struct SprSharpFrame {
    std::uint32_t Offset = 0;
    std::uint32_t End = 0;
};

// The header and the frames the body holds. SpriteCount is what the chunk says it holds: the
// stored count for the forms with an offset table, the frames found for the online form
// (whose count may be -1). Frames has an entry only for the sprites whose offset the body
// holds, in order; a frame may still lie outside the body.
struct SprSharpLayout {
    SprSharpHeader Header;
    std::int32_t SpriteCount = 0;
    std::vector<SprSharpFrame> Frames;
};
SprSharpLayout ReadSprSharpLayout(const CIFFType& chunk);

// The header as text lines: "Version: 501 (unusual)", "Sprites: 3", "Palette: 7" and, for a
// big-endian body, "Byte order: big-endian".
std::vector<std::string> SprSharpHeaderLines(const SprSharpLayout& layout);

// One decoded SPR# sprite: its image, and the colour (palette entry 255) that fills every
// pixel the frame leaves unpainted and is to be shown transparent.
struct SprSharpImage {
    std::shared_ptr<TBitmap> Image;
    TColor Background = clBlack;
    std::int32_t PaletteUsed = -1;
};

// Decodes sprite `index` (from 0) with the first PALT chunk of the source among [the chunk's
// palette ID, 4096]. Nothing when the version is not read, the index is outside the sprites
// present, the body holds no frame header for it, or no palette is found. A frame that runs
// out before its end command keeps what was painted.
// An image too large to allocate throws OutOfMemoryError naming the sprite.
std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index);
// The same on a layout read once, charging the image to a budget shared with the caller's
// other images (an export or a dump decodes every sprite of one layout).
std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  const SprSharpLayout& layout, std::int32_t index,
                                                  PixelBudget& budget);
// The same, looking the palette up in the file.
std::optional<SprSharpImage> DecodeSprSharpSprite(const std::string& fileName,
                                                  const CIFFType& chunk, std::int32_t index);

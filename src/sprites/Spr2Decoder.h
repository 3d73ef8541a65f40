#pragma once

#include "graphics/Bitmap.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "sprites/Spr2Stream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

// One decoded SPR2 sprite. Copies share the images. A sprite that could not be decoded has
// no images; the viewer shows nothing for it.
struct CSprite {
    // The PALT chunk the sprite was drawn with, or -1; set by DecodeSPR2Sprite only.
    std::int32_t PaletteUsed = -1;
    // The frame's flags as stored: 1 colour, 2 depth, 4 alpha (1, 3 and 7 are the usual ones).
    std::uint32_t Flags = 0;
    std::shared_ptr<TBitmap> ColorImage;
    // Alpha and depth as grey images, made by DecodeSPR2Chunk only.
    std::shared_ptr<TBitmap> AlphaImage;
    std::shared_ptr<TBitmap> ZBufferImage;
};

// One decoded SPR2 chunk; the three numbers are -1 after a failed decode.
struct CSPR2Chunk {
    std::int32_t Version = -1;
    std::int32_t SpriteCount = -1;
    std::int32_t PaletteId = -1;
    std::vector<CSprite> Sprites;
};

// Where one sprite's 16-byte header starts, and where the bytes its stream may read end.
struct Spr2Frame {
    std::uint32_t Offset = 0;
    std::size_t End = 0;
};

// The chunk header and where its sprites lie. Version 1000 is this game's: count, palette ID
// and an offset table; 1001 the later online game's: palette ID, count, then each frame led
// by its own version and size. Frames are the sprites the body holds, at most the stored count
// and MaxSpr2Sprites; none for another version.
struct Spr2Layout {
    std::uint32_t Version = 0;
    std::int32_t PaletteId = 0;
    std::vector<Spr2Frame> Frames;
};
Spr2Layout ReadSpr2Layout(std::span<const std::uint8_t> body);
bool IsSpr2Version(std::uint32_t version);

// Decodes every sprite of the chunk into colour, alpha and z-buffer images, each sprite with
// the first PALT chunk of the source among [sprite's palette ID, chunk's palette ID] (a
// sprite's 0xA3A3 names the chunk's alone).
// - Version other than 1000 and 1001, or no sprite: -1 in all three numbers, no sprites.
// - SpriteCount is the stored count, cut to the offsets the body holds (and to
//   MaxSpr2Sprites), so every sprite the count promises has its offset. A count of which the
//   body holds no offset at all fails like a count of 0.
// - A sprite whose 16-byte header lies (partly) past the body stays without images and the
//   next sprite is decoded.
// - No palette for a sprite: decoding stops, -1 in all three numbers, the sprites before it
//   decoded and the rest without images.
// - Sprites whose offsets name the same header share one decode and its images.
// All images of one call together stay within MaxDecodePixels; an image too large throws
// OutOfMemoryError naming the sprite and its size. All streams together run at most
// MaxStreamCommandsPerBodyByte commands per body byte.
CSPR2Chunk DecodeSPR2Chunk(ChunkSource& source, const CIFFType& chunk);
// The same, charging the images to a budget shared with the caller's other images.
CSPR2Chunk DecodeSPR2Chunk(ChunkSource& source, const CIFFType& chunk, PixelBudget& budget);
// The same, looking the palettes up in the file.
CSPR2Chunk DecodeSPR2Chunk(const std::string& fileName, const CIFFType& chunk);

// Decodes single sprites into their colour image for one decode of many (a draw group's
// entries): each SPR2 chunk is looked up once, a sprite asked for again (same chunk, same
// header, same mirroring) is the same images, and the streams of one chunk share one
// command budget, so no number of entries makes the work outgrow the bytes read.
class Spr2SpriteFetcher {
public:
    explicit Spr2SpriteFetcher(ChunkSource& source);

    // As DecodeSPR2Sprite below.
    CSprite Decode(std::int32_t id, std::uint32_t index, bool mirror, PixelBudget& budget);
    // The same with the alpha and z-buffer images too, all three mirrored alike.
    CSprite DecodeAllChannels(std::int32_t id, std::uint32_t index, bool mirror,
                              PixelBudget& budget);

private:
    struct FetchedChunk {
        CIFFType Chunk;
        StreamBudget Commands;
        Spr2Layout Layout;
    };
    // Chunk, header offset, mirroring, all channels.
    using SpriteKey = std::tuple<std::int32_t, std::uint32_t, bool, bool>;

    FetchedChunk& Chunk(std::int32_t id);
    CSprite DecodeSprite(std::int32_t id, std::uint32_t index, bool mirror, bool allChannels,
                         PixelBudget& budget);

    ChunkSource& source_;
    std::map<std::int32_t, FetchedChunk> chunks_;
    std::map<SpriteKey, CSprite> decoded_;
};

// Finds the SPR2 chunk with this ID in the file and decodes sprite `index` of it into its
// colour image only, mirrored left to right when asked. Palette candidates as above;
// PaletteUsed is the ID that found one. Without the chunk, with a version other than 1000/1001,
// an index not below the count (or without its offset or header in the body), or without a
// palette: no image and PaletteUsed -1.
CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror);
// The same, charging the image to a budget shared with the caller's other images.
CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror, PixelBudget& budget);

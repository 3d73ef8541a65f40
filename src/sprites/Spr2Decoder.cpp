#include "sprites/Spr2Decoder.h"

#include "iff/ByteReader.h"
#include "iff/ChunkLookup.h"
#include "iff/Limits.h"
#include "iff/ChunkType.h"
#include "sprites/Palette.h"
#include "sprites/Spr2Stream.h"
#include "sprites/SpriteImage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::uint32_t Spr2Version = 1000;
constexpr std::size_t HeaderSize = 12;
constexpr std::size_t SpriteHeaderSize = 16;

struct Spr2Header {
    std::uint32_t Version = 0;
    std::uint32_t Count = 0;
    std::int32_t PaletteId = 0;
    // How many offsets the body holds after the header.
    std::uint64_t OffsetsPresent = 0;
};

struct SpriteHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint16_t PaletteId = 0;
    std::size_t Commands = 0;
};

Spr2Header ReadHeader(std::span<const std::uint8_t> body) {
    ByteReader reader(body);
    Spr2Header header;
    header.Version = reader.U32LE();
    header.Count = reader.U32LE();
    header.PaletteId = reader.I32LE();
    header.OffsetsPresent = body.size() > HeaderSize ? (body.size() - HeaderSize) / 4 : 0;
    return header;
}

bool HasSprite(const Spr2Header& header, std::uint64_t index) {
    return index < header.Count && index < header.OffsetsPresent;
}

// Nothing when the sprite's header does not lie wholly inside the body.
std::optional<SpriteHeader> ReadSpriteHeader(std::span<const std::uint8_t> body,
                                             std::uint64_t index) {
    ByteReader reader(body);
    reader.Seek(HeaderSize + 4 * index);
    const std::uint32_t offset = reader.U32LE();
    reader.Seek(offset);
    if (reader.Exhausted() || !reader.Has(SpriteHeaderSize)) {
        return std::nullopt;
    }
    SpriteHeader sprite;
    sprite.Width = reader.U16LE();
    sprite.Height = reader.U16LE();
    reader.Skip(4); // flags, not used
    sprite.PaletteId = reader.U16LE();
    sprite.Commands = std::size_t{offset} + SpriteHeaderSize;
    return sprite;
}

// The sprite's own palette first, then the chunk's.
std::optional<ResolvedPalette> SpritePalette(const std::string& fileName, const Spr2Header& header,
                                             const SpriteHeader& sprite) {
    const std::array<std::int64_t, 2> candidates{sprite.PaletteId, header.PaletteId};
    return LoadPalette(fileName, candidates);
}

void Paint(std::span<const std::uint8_t> body, const SpriteHeader& sprite,
           const PaletteTable& palette, const Spr2Canvas& canvas) {
    ByteReader reader(body);
    reader.Seek(sprite.Commands);
    RunSpr2Commands(reader, palette, canvas);
}

std::string ImageName(std::uint64_t index, const char* channel) {
    return "SPR2 sprite " + std::to_string(index) + " (" + channel + ")";
}

CSprite DecodeAllChannels(std::span<const std::uint8_t> body, std::uint64_t index,
                          const SpriteHeader& sprite, const PaletteTable& palette,
                          PixelBudget& budget) {
    CSprite result;
    const auto prepare = [&](const char* channel) {
        return PrepareImage(sprite.Width, sprite.Height, clFuchsia, ImageName(index, channel),
                            budget);
    };
    result.ColorImage = prepare("colour image");
    result.AlphaImage = prepare("alpha image");
    result.ZBufferImage = prepare("z-buffer image");
    Paint(body, sprite, palette,
          {result.ColorImage.get(), result.AlphaImage.get(), result.ZBufferImage.get(), false});
    return result;
}

CSPR2Chunk Failed(std::vector<CSprite> sprites = {}) {
    return CSPR2Chunk{-1, -1, -1, std::move(sprites)};
}

} // namespace

CSPR2Chunk DecodeSPR2Chunk(const std::string& fileName, const CIFFType& chunk) {
    const auto body = chunk.Body();
    const Spr2Header header = ReadHeader(body);
    // Only sprites whose offset the body holds are promised, so the count stays honest.
    const auto count = static_cast<std::int32_t>(std::min<std::uint64_t>(
        {header.Count, header.OffsetsPresent, static_cast<std::uint64_t>(MaxSpr2Sprites)}));
    if (header.Version != Spr2Version || count == 0) {
        return Failed();
    }
    CSPR2Chunk result{static_cast<std::int32_t>(Spr2Version), count, header.PaletteId,
                      std::vector<CSprite>(static_cast<std::size_t>(count))};
    PixelBudget budget(MaxDecodePixels);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint64_t>(i);
        const auto sprite = ReadSpriteHeader(body, index);
        if (!sprite) {
            continue;
        }
        const auto palette = SpritePalette(fileName, header, *sprite);
        if (!palette) {
            return Failed(std::move(result.Sprites));
        }
        result.Sprites[index] = DecodeAllChannels(body, index, *sprite, palette->Colors, budget);
    }
    return result;
}

CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeSPR2Sprite(fileName, id, index, mirror, budget);
}

CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror, PixelBudget& budget) {
    CSprite result;
    const CIFFType chunk = FindChunk(fileName, "SPR2", id);
    if (!HasChunkType(chunk, "SPR2")) {
        return result;
    }
    const auto body = chunk.Body();
    const Spr2Header header = ReadHeader(body);
    if (header.Version != Spr2Version || !HasSprite(header, index)) {
        return result;
    }
    const auto sprite = ReadSpriteHeader(body, index);
    if (!sprite) {
        return result;
    }
    const auto palette = SpritePalette(fileName, header, *sprite);
    if (!palette) {
        return result;
    }
    result.PaletteUsed = palette->Id;
    result.ColorImage = PrepareImage(
        sprite->Width, sprite->Height, clFuchsia,
        "sprite " + std::to_string(index) + " of SPR2 chunk " + std::to_string(id), budget);
    Paint(body, *sprite, palette->Colors, {result.ColorImage.get(), nullptr, nullptr, mirror});
    return result;
}

#include "sprites/Spr2Decoder.h"

#include "iff/ByteReader.h"
#include "iff/ChunkType.h"
#include "iff/FileChunkSource.h"
#include "iff/Limits.h"
#include "sprites/Palette.h"
#include "sprites/Spr2Stream.h"
#include "sprites/SpriteImage.h"

#include <algorithm>
#include <array>
#include <map>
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
    // Where the header starts; sprites sharing it are one sprite.
    std::uint32_t Offset = 0;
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
    sprite.Offset = offset;
    sprite.Commands = std::size_t{offset} + SpriteHeaderSize;
    return sprite;
}

// The sprite's own palette first, then the chunk's.
std::optional<ResolvedPalette> SpritePalette(ChunkSource& source, const Spr2Header& header,
                                             const SpriteHeader& sprite) {
    const std::array<std::int64_t, 2> candidates{sprite.PaletteId, header.PaletteId};
    return LoadPalette(source, candidates);
}

void Paint(std::span<const std::uint8_t> body, const SpriteHeader& sprite,
           const PaletteTable& palette, const Spr2Canvas& canvas, StreamBudget& commands) {
    ByteReader reader(body);
    reader.Seek(sprite.Commands);
    RunSpr2Commands(reader, palette, canvas, commands);
}

std::string ImageName(std::uint64_t index, const char* channel) {
    return "SPR2 sprite " + std::to_string(index) + " (" + channel + ")";
}

CSprite DecodeAllChannels(std::span<const std::uint8_t> body, std::uint64_t index,
                          const SpriteHeader& sprite, const PaletteTable& palette,
                          PixelBudget& budget, StreamBudget& commands) {
    CSprite result;
    const auto prepare = [&](const char* channel) {
        return PrepareImage(sprite.Width, sprite.Height, clFuchsia, ImageName(index, channel),
                            budget);
    };
    result.ColorImage = prepare("colour image");
    result.AlphaImage = prepare("alpha image");
    result.ZBufferImage = prepare("z-buffer image");
    Paint(body, sprite, palette,
          {result.ColorImage.get(), result.AlphaImage.get(), result.ZBufferImage.get(), false},
          commands);
    return result;
}

CSPR2Chunk Failed(std::vector<CSprite> sprites = {}) {
    return CSPR2Chunk{-1, -1, -1, std::move(sprites)};
}

} // namespace

CSPR2Chunk DecodeSPR2Chunk(ChunkSource& source, const CIFFType& chunk) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeSPR2Chunk(source, chunk, budget);
}

CSPR2Chunk DecodeSPR2Chunk(ChunkSource& source, const CIFFType& chunk, PixelBudget& budget) {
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
    StreamBudget commands = StreamBudgetFor(body.size());
    // Sprites whose offsets name one header are one sprite, decoded once.
    std::map<std::uint32_t, std::size_t> firstAtOffset;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint64_t>(i);
        const auto sprite = ReadSpriteHeader(body, index);
        if (!sprite) {
            continue;
        }
        const auto palette = SpritePalette(source, header, *sprite);
        if (!palette) {
            return Failed(std::move(result.Sprites));
        }
        const auto [first, isNew] = firstAtOffset.try_emplace(sprite->Offset, index);
        result.Sprites[index] =
            isNew ? DecodeAllChannels(body, index, *sprite, palette->Colors, budget, commands)
                  : result.Sprites[first->second];
    }
    return result;
}

CSPR2Chunk DecodeSPR2Chunk(const std::string& fileName, const CIFFType& chunk) {
    FileSource source(fileName);
    return DecodeSPR2Chunk(source, chunk);
}

Spr2SpriteFetcher::Spr2SpriteFetcher(ChunkSource& source) : source_(source) {}

Spr2SpriteFetcher::FetchedChunk& Spr2SpriteFetcher::Chunk(std::int32_t id) {
    const auto known = chunks_.find(id);
    if (known != chunks_.end()) {
        return known->second;
    }
    CIFFType chunk = source_.Find("SPR2", id);
    if (!HasChunkType(chunk, "SPR2")) {
        chunk = CIFFType{};
    }
    const StreamBudget commands = StreamBudgetFor(chunk.Body().size());
    return chunks_.emplace(id, FetchedChunk{std::move(chunk), commands}).first->second;
}

CSprite Spr2SpriteFetcher::Decode(std::int32_t id, std::uint32_t index, bool mirror,
                                  PixelBudget& budget) {
    return DecodeSprite(id, index, mirror, false, budget);
}

CSprite Spr2SpriteFetcher::DecodeAllChannels(std::int32_t id, std::uint32_t index, bool mirror,
                                             PixelBudget& budget) {
    return DecodeSprite(id, index, mirror, true, budget);
}

CSprite Spr2SpriteFetcher::DecodeSprite(std::int32_t id, std::uint32_t index, bool mirror,
                                        bool allChannels, PixelBudget& budget) {
    FetchedChunk& fetched = Chunk(id);
    const auto body = fetched.Chunk.Body();
    if (!fetched.Chunk.Data) {
        return {};
    }
    const Spr2Header header = ReadHeader(body);
    if (header.Version != Spr2Version || !HasSprite(header, index)) {
        return {};
    }
    const auto sprite = ReadSpriteHeader(body, index);
    if (!sprite) {
        return {};
    }
    const SpriteKey key{id, sprite->Offset, mirror, allChannels};
    if (const auto known = decoded_.find(key); known != decoded_.end()) {
        return known->second;
    }
    const auto palette = SpritePalette(source_, header, *sprite);
    if (!palette) {
        return {};
    }
    const std::string name =
        "sprite " + std::to_string(index) + " of SPR2 chunk " + std::to_string(id);
    const auto prepare = [&](const char* channel) {
        return PrepareImage(sprite->Width, sprite->Height, clFuchsia, name + channel, budget);
    };
    CSprite result;
    result.PaletteUsed = palette->Id;
    result.ColorImage = prepare("");
    if (allChannels) {
        result.AlphaImage = prepare(" (alpha image)");
        result.ZBufferImage = prepare(" (z-buffer image)");
    }
    Paint(body, *sprite, palette->Colors,
          {result.ColorImage.get(), result.AlphaImage.get(), result.ZBufferImage.get(), mirror},
          fetched.Commands);
    return decoded_.emplace(key, std::move(result)).first->second;
}

CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeSPR2Sprite(fileName, id, index, mirror, budget);
}

CSprite DecodeSPR2Sprite(const std::string& fileName, std::int32_t id, std::uint32_t index,
                         bool mirror, PixelBudget& budget) {
    FileSource source(fileName);
    return Spr2SpriteFetcher(source).Decode(id, index, mirror, budget);
}

/*
 * Turns the body of an SPR2 chunk into sprite images. ReadSpr2Layout reduces both stored forms to
 * one list of frames, after which a single path serves them: read the sprite's header, find its
 * palette, prepare the images, run the command stream into them. DecodeSPR2Chunk does this for a
 * whole chunk, Spr2SpriteFetcher for single sprites, keeping chunks and results between calls.
 * Stored counts, sizes and offsets are cut to or checked against the body before use, and budgets
 * for pixels and commands bound the work.
 */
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
// The later online game's form: palette ID before the count, no offset table, each frame led
// by its own version and size.
constexpr std::uint32_t OnlineVersion = 1001;
constexpr std::size_t SpriteHeaderSize = 16;
constexpr std::size_t OnlineFrameLead = 8;
// A frame's palette ID that means "the chunk's".
constexpr std::uint16_t ChunkPaletteMark = 0xA3A3;

struct SpriteHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint32_t Flags = 0;
    std::uint16_t PaletteId = 0;
    // Where the header starts; sprites sharing it are one sprite.
    std::uint32_t Offset = 0;
    // Counted from the start of the chunk body, like End, not from the sprite's header.
    std::size_t Commands = 0;
    std::size_t End = 0;
};

std::vector<Spr2Frame> TableFrames(ByteReader& reader, std::uint32_t count) {
    // The count is cut before the vector is made, so a huge stored count cannot force a huge
    // allocation. With 18 bytes left and a count of 10, 18 / 4 gives 4 frames.
    const std::size_t present = std::min<std::uint64_t>(
        {count, reader.Remaining() / 4, static_cast<std::uint64_t>(MaxSpr2Sprites)});
    std::vector<Spr2Frame> frames(present);
    for (Spr2Frame& frame : frames) {
        // The table stores starts only, so a stream may read up to the end of the body. The offset
        // is taken as stored; ReadSpriteHeader checks it.
        frame = {reader.U32LE(), reader.Size()};
    }
    return frames;
}

// Without an offset table the frames can only be found by walking them: each size leads to the
// next frame's lead.
std::vector<Spr2Frame> OnlineFrames(ByteReader& reader, std::uint32_t count) {
    std::vector<Spr2Frame> frames;
    while (reader.Has(OnlineFrameLead) && frames.size() < count &&
           frames.size() < static_cast<std::size_t>(MaxSpr2Sprites)) {
        reader.Skip(4); // the frame's own version
        const std::uint32_t size = reader.U32LE();
        const std::size_t offset = reader.Position();
        // A size beyond the body is cut to what is left: 500 with 40 bytes remaining takes 40, and
        // the walk then ends because no further lead fits.
        const std::size_t taken = std::min<std::size_t>(size, reader.Remaining());
        // The offset points past the 8-byte lead, straight at the sprite header, as a table offset
        // does.
        frames.push_back({static_cast<std::uint32_t>(offset), offset + taken});
        reader.Skip(taken);
    }
    return frames;
}

} // namespace

Spr2Layout ReadSpr2Layout(std::span<const std::uint8_t> body) {
    ByteReader reader(body);
    Spr2Layout header;
    header.Version = reader.U32LE();
    if (header.Version == OnlineVersion) {
        header.PaletteId = reader.I32LE();
        // The count is read as an argument, so the reader already stands on the first frame's lead
        // when OnlineFrames starts.
        header.Frames = OnlineFrames(reader, reader.U32LE());
        return header;
    }
    const std::uint32_t count = reader.U32LE();
    // Here the palette ID follows the count; in the other form it precedes it. The reads must keep
    // the stored order.
    header.PaletteId = reader.I32LE();
    if (header.Version == Spr2Version) {
        header.Frames = TableFrames(reader, count);
    }
    return header;
}

bool IsSpr2Version(std::uint32_t version) {
    return version == Spr2Version || version == OnlineVersion;
}

namespace {

bool HasSprite(const Spr2Layout& header, std::uint64_t index) {
    return index < header.Frames.size();
}

// Nothing when the sprite's header does not lie wholly inside its frame.
std::optional<SpriteHeader> ReadSpriteHeader(std::span<const std::uint8_t> body,
                                             const Spr2Frame& frame) {
    // Cutting the body at the frame's end keeps a short frame from borrowing its header from the
    // next one, while positions still count from the body's start.
    ByteReader reader(body.first(frame.End));
    reader.Seek(frame.Offset);
    if (reader.Exhausted() || !reader.Has(SpriteHeaderSize)) {
        return std::nullopt;
    }
    SpriteHeader sprite;
    sprite.Width = reader.U16LE();
    sprite.Height = reader.U16LE();
    sprite.Flags = reader.U32LE();
    sprite.PaletteId = reader.U16LE();
    sprite.Offset = frame.Offset;
    // Only the first 10 of the header's 16 bytes are read above, so the commands' start is
    // computed, not taken from the reader: a header at 100 puts them at 116.
    sprite.Commands = std::size_t{frame.Offset} + SpriteHeaderSize;
    sprite.End = frame.End;
    return sprite;
}

// The sprite's own palette first, then the chunk's; 0xA3A3 names the chunk's alone.
std::optional<ResolvedPalette> SpritePalette(ChunkSource& source, const Spr2Layout& header,
                                             const SpriteHeader& sprite) {
    // Without this case 0xA3A3 would be looked up as an ordinary ID, since it lies within the
    // 16-bit range.
    if (sprite.PaletteId == ChunkPaletteMark) {
        const std::array<std::int64_t, 1> chunkOnly{header.PaletteId};
        return LoadPalette(source, chunkOnly);
    }
    const std::array<std::int64_t, 2> candidates{sprite.PaletteId, header.PaletteId};
    return LoadPalette(source, candidates);
}

void Paint(std::span<const std::uint8_t> body, const SpriteHeader& sprite,
           const PaletteTable& palette, const Spr2Canvas& canvas, StreamBudget& commands) {
    // The reader spans the body from its start, not just the stream, because the padding after
    // painting commands depends on whether the position in the body is odd.
    ByteReader reader(body.first(sprite.End));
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
    result.Flags = sprite.Flags;
    const auto prepare = [&](const char* channel) {
        return PrepareImage(sprite.Width, sprite.Height, clFuchsia, ImageName(index, channel),
                            budget);
    };
    result.ColorImage = prepare("colour image");
    result.AlphaImage = prepare("alpha image");
    result.ZBufferImage = prepare("z-buffer image");
    // The last field is the mirror flag: a whole chunk is decoded the way it is stored.
    Paint(body, sprite, palette,
          {result.ColorImage.get(), result.AlphaImage.get(), result.ZBufferImage.get(), false},
          commands);
    return result;
}

// Takes the sprites decoded so far, so a failed result can still carry images although its three
// numbers are -1.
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
    const Spr2Layout header = ReadSpr2Layout(body);
    // Only sprites whose offset the body holds are promised, so the count stays honest.
    const auto count = static_cast<std::int32_t>(header.Frames.size());
    if (!IsSpr2Version(header.Version) || count == 0) {
        return Failed();
    }
    CSPR2Chunk result{static_cast<std::int32_t>(header.Version), count, header.PaletteId,
                      std::vector<CSprite>(static_cast<std::size_t>(count))};
    // One budget for all streams of the chunk: what an early sprite uses up is gone for the later
    // ones.
    StreamBudget commands = StreamBudgetFor(body.size());
    // Sprites whose offsets name one header are one sprite, decoded once.
    std::map<std::uint32_t, std::size_t> firstAtOffset;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint64_t>(i);
        const auto sprite = ReadSpriteHeader(body, header.Frames[index]);
        if (!sprite) {
            continue;
        }
        const auto palette = SpritePalette(source, header, *sprite);
        if (!palette) {
            // The vector keeps its full length; sprites not reached have null images.
            return Failed(std::move(result.Sprites));
        }
        // try_emplace leaves an existing entry alone. If frames 0 and 3 both name offset 64, frame
        // 3 gets isNew false and first->second 0, and copies sprite 0 with its shared images,
        // charging neither budget again.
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

// The returned reference stays valid while other chunks are added, because a std::map does not
// move its elements. Chunks are never removed, so a budget lasts as long as the fetcher.
Spr2SpriteFetcher::FetchedChunk& Spr2SpriteFetcher::Chunk(std::int32_t id) {
    const auto known = chunks_.find(id);
    if (known != chunks_.end()) {
        return known->second;
    }
    CIFFType chunk = source_.Find("SPR2", id);
    // A miss is stored as an empty record, so the same ID is not looked up again.
    if (!HasChunkType(chunk, "SPR2")) {
        chunk = CIFFType{};
    }
    const StreamBudget commands = StreamBudgetFor(chunk.Body().size());
    // The layout must be read before the chunk is moved into the map. It holds offsets rather than
    // pointers, so the move does not disturb it.
    Spr2Layout layout = ReadSpr2Layout(chunk.Body());
    return chunks_.emplace(id, FetchedChunk{std::move(chunk), commands, std::move(layout)})
        .first->second;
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
    const Spr2Layout& header = fetched.Layout;
    if (!HasSprite(header, index)) {
        return {};
    }
    const auto sprite = ReadSpriteHeader(body, header.Frames[index]);
    if (!sprite) {
        return {};
    }
    // The key holds the header's offset instead of the index, so two indexes naming one header
    // share a result. The channel flag keeps a colour-only sprite from answering a request for all
    // channels.
    const SpriteKey key{id, sprite->Offset, mirror, allChannels};
    // Checked before the palette and the images, so a repeat costs no lookup and no budget.
    // Failures are not stored and run through the steps again.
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
    result.Flags = sprite->Flags;
    // Without allChannels the alpha and depth images stay null, which the painter takes as
    // channels to leave out.
    result.ColorImage = prepare("");
    if (allChannels) {
        result.AlphaImage = prepare(" (alpha image)");
        result.ZBufferImage = prepare(" (z-buffer image)");
    }
    // The chunk's own budget is passed by reference and drains over successive calls; once it is
    // spent, further sprites of this chunk get prepared images with nothing painted on them.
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
    // The fetcher lives for this call only, so nothing is reused between calls; for many sprites,
    // keep one fetcher.
    return Spr2SpriteFetcher(source).Decode(id, index, mirror, budget);
}

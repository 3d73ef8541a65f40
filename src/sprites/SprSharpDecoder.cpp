#include "sprites/SprSharpDecoder.h"

#include "iff/ByteReader.h"
#include "iff/FileChunkSource.h"
#include "iff/Limits.h"
#include "sprites/Palette.h"
#include "sprites/SpriteImage.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t HeaderSize = 12;
constexpr std::size_t SpriteHeaderSize = 10;
// The palette tried when neither the chunk's nor the sprite's names one.
constexpr std::int64_t FallbackPaletteId = 4096;
constexpr std::size_t BackgroundEntry = 255;

struct SpriteHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint16_t PaletteWord = 0;
    std::size_t Commands = 0;
};

// Nothing when the body holds no offset for the sprite or not all of its header.
std::optional<SpriteHeader> ReadSpriteHeader(std::span<const std::uint8_t> body,
                                             std::int32_t index) {
    ByteReader reader(body);
    reader.Seek(HeaderSize + 4 * static_cast<std::size_t>(index));
    if (!reader.Has(4)) {
        return std::nullopt;
    }
    const std::uint32_t offset = reader.U32LE();
    reader.Seek(offset);
    if (reader.Exhausted() || !reader.Has(SpriteHeaderSize)) {
        return std::nullopt;
    }
    reader.Skip(4);
    SpriteHeader sprite;
    sprite.Height = reader.U16LE();
    sprite.Width = reader.U16LE();
    sprite.PaletteWord = reader.U16LE();
    sprite.Commands = reader.Position();
    return sprite;
}

// Paints straight into the row it stands on: a sprite runs thousands of short commands, so
// each one costs a few comparisons and a fill, not a row lookup and a clip of its own.
class SprSharpPainter {
public:
    SprSharpPainter(TBitmap& image, const PaletteTable& palette)
        : image_(image), palette_(palette), background_(palette[BackgroundEntry]),
          writesLeft_(MaxSprSharpOverdraw * image.Width() * image.Height()) {
        EnterRow();
    }

    void Run(ByteReader& body) {
        // Row fills cost up to a whole row per two bytes, and rows can be revisited, so the
        // stream stops once it has painted the image over MaxSprSharpOverdraw times.
        while (body.Has(2) && writesLeft_ >= 0) {
            const auto head = body.Bytes(2);
            if (!Command(body, head[0], head[1]) || body.Exhausted()) {
                return;
            }
            if (body.Position() % 2 != 0) {
                body.Skip(1);
            }
        }
    }

private:
    // False at the end command, or when the command's data ran past the body.
    bool Command(ByteReader& body, std::uint8_t code, std::int64_t count) {
        switch (code) {
        case 1:
            FillRun(count, background_);
            return true;
        case 2:
            if (!body.Has(1)) {
                return false;
            }
            FillRun(count, palette_[body.U8()]);
            return true;
        case 3:
            return Pixels(body.Bytes(static_cast<std::size_t>(count)), count);
        case 4:
            FillRun(std::max<std::int64_t>(image_.Width() - x_, 0), background_);
            x_ = 0;
            ++y_;
            EnterRow();
            return true;
        case 5:
            return false;
        case 9:
            // Count 0 paints no row and moves up one.
            FillRows(y_, y_ + count - 1);
            x_ = 0;
            y_ += count - 1;
            EnterRow();
            return true;
        default:
            return true; // codes 0, 6-8 and 10-255 do nothing
        }
    }

    // The row y stands on, or none outside the image.
    void EnterRow() {
        row_ = y_ >= 0 && y_ < image_.Height() ? image_.Row(static_cast<int>(y_))
                                               : std::span<TColor>{};
    }

    // The end of a run of `count` pixels from x, cut at the right edge of the row; x never
    // goes below 0. No further than x when nothing of the run lands in the row.
    [[nodiscard]] std::size_t RunEnd(std::int64_t count) const {
        const auto width = static_cast<std::int64_t>(row_.size());
        return static_cast<std::size_t>(std::max(x_, std::min(x_ + count, width)));
    }

    void FillRun(std::int64_t count, TColor color) {
        const auto from = static_cast<std::size_t>(x_);
        const std::size_t to = RunEnd(count);
        if (from < to) {
            std::fill(row_.begin() + static_cast<std::ptrdiff_t>(from),
                      row_.begin() + static_cast<std::ptrdiff_t>(to), color);
            writesLeft_ -= static_cast<std::int64_t>(to - from);
        }
        x_ += count;
    }

    bool Pixels(std::span<const std::uint8_t> colours, std::int64_t count) {
        const auto present = static_cast<std::int64_t>(colours.size());
        const auto from = static_cast<std::size_t>(x_);
        const std::size_t to = RunEnd(present);
        for (std::size_t at = from; at < to; ++at) {
            row_[at] = palette_[colours[at - from]];
        }
        if (from < to) {
            writesLeft_ -= static_cast<std::int64_t>(to - from);
        }
        x_ += present;
        return present == count;
    }

    void FillRows(std::int64_t top, std::int64_t bottom) {
        const std::int64_t from = std::max<std::int64_t>(top, 0);
        const std::int64_t to = std::min<std::int64_t>(bottom, image_.Height());
        for (std::int64_t row = from; row < to; ++row) {
            image_.FillSpan(static_cast<int>(row), 0, image_.Width(), background_);
            writesLeft_ -= image_.Width();
        }
    }

    TBitmap& image_;
    const PaletteTable& palette_;
    TColor background_;
    std::int64_t writesLeft_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    std::span<TColor> row_;
};

} // namespace

SprSharpHeader ReadSprSharpHeader(const CIFFType& chunk) {
    ByteReader reader(chunk.Body());
    SprSharpHeader header;
    header.Version = reader.I32LE();
    header.Count = reader.I32LE();
    header.PaletteId = reader.I32LE();
    return header;
}

std::int32_t SprSharpSpritesPresent(const CIFFType& chunk) {
    const std::size_t size = chunk.Body().size();
    const std::size_t offsets = size > HeaderSize ? (size - HeaderSize) / 4 : 0;
    const std::int32_t count = std::max(ReadSprSharpHeader(chunk).Count, 0);
    return static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(count), offsets));
}

bool IsSprSharpVersion(std::int32_t version) {
    return version == 502 || version == 504 || version == 505;
}

std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeSprSharpSprite(source, chunk, index, budget);
}

std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index, PixelBudget& budget) {
    const SprSharpHeader header = ReadSprSharpHeader(chunk);
    if (!IsSprSharpVersion(header.Version) || index < 0 || index >= header.Count) {
        return std::nullopt;
    }
    const auto body = chunk.Body();
    const auto sprite = ReadSpriteHeader(body, index);
    if (!sprite) {
        return std::nullopt;
    }
    const std::array<std::int64_t, 3> candidates{header.PaletteId, sprite->PaletteWord,
                                                 FallbackPaletteId};
    const auto palette = LoadPalette(source, candidates);
    if (!palette) {
        return std::nullopt;
    }
    const TColor background = palette->Colors[BackgroundEntry];
    SprSharpImage result{PrepareImage(sprite->Width, sprite->Height, background,
                                      "SPR# sprite " + std::to_string(index), budget),
                         background, palette->Id};
    ByteReader reader(body);
    reader.Seek(sprite->Commands);
    SprSharpPainter(*result.Image, palette->Colors).Run(reader);
    return result;
}

std::optional<SprSharpImage> DecodeSprSharpSprite(const std::string& fileName,
                                                  const CIFFType& chunk, std::int32_t index) {
    FileSource source(fileName);
    return DecodeSprSharpSprite(source, chunk, index);
}

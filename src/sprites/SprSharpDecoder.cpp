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
constexpr std::size_t FrameHeaderSize = 8;
// The online form leads every frame with its own version and size.
constexpr std::size_t OnlineFrameLead = 8;
// The palette tried when the chunk's names none.
constexpr std::int64_t FallbackPaletteId = 4096;
constexpr std::size_t BackgroundEntry = 255;

// Frame-level command codes; a row's pixel commands have codes of their own.
enum Code : std::uint8_t {
    StartMarker = 0x00,
    OtherStartMarker = 0x10,
    RowCode = 0x04,
    EndCode = 0x05,
    BlankRowsCode = 0x09,
    TransparentRun = 0x01,
    RepeatRun = 0x02,
    LiteralRun = 0x03,
};

std::uint32_t U32(ByteReader& reader, bool bigEndian) {
    return bigEndian ? reader.U32BE() : reader.U32LE();
}
std::uint16_t U16(ByteReader& reader, bool bigEndian) {
    return bigEndian ? reader.U16BE() : reader.U16LE();
}

bool IsBigEndian(std::span<const std::uint8_t> body) {
    return body.size() >= 2 && body[0] == 0 && body[1] == 0;
}

// The frames an offset table names, as many as the count says and the table holds.
std::vector<SprSharpFrame> TableFrames(std::span<const std::uint8_t> body,
                                       const SprSharpHeader& header) {
    ByteReader reader(body);
    reader.Seek(HeaderSize);
    const auto count = static_cast<std::size_t>(std::max(header.Count, 0));
    const std::size_t present = std::min(count, reader.Remaining() / 4);
    std::vector<SprSharpFrame> frames;
    frames.reserve(present);
    // Chunk bodies are smaller than 2 GiB, so every offset into one fits.
    const auto end = static_cast<std::uint32_t>(body.size());
    for (std::size_t i = 0; i < present; ++i) {
        frames.push_back({U32(reader, header.BigEndian), end});
    }
    return frames;
}

// The online form's frames, one after another until the count or the body ends; a count of
// -1 (or any negative one) reads to the end.
std::vector<SprSharpFrame> OnlineFrames(std::span<const std::uint8_t> body,
                                        const SprSharpHeader& header) {
    ByteReader reader(body);
    reader.Seek(HeaderSize);
    std::vector<SprSharpFrame> frames;
    const bool counted = header.Count >= 0;
    while (reader.Has(OnlineFrameLead) &&
           (!counted || frames.size() < static_cast<std::size_t>(header.Count))) {
        reader.Skip(4); // the frame's own version
        const std::uint32_t size = U32(reader, header.BigEndian);
        const auto offset = static_cast<std::uint32_t>(reader.Position());
        const auto taken =
            static_cast<std::uint32_t>(std::min<std::size_t>(size, reader.Remaining()));
        frames.push_back({offset, offset + taken});
        reader.Skip(taken);
    }
    return frames;
}

struct FrameHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

// Paints one frame's commands: rows open with 0x04 and their byte count, 0x09 leaves rows
// blank, and whatever a command does not paint keeps the background. Rows only go down and
// runs only go right, so every pixel is painted at most once and the work is bounded by the
// bytes and the image.
class SprSharpPainter {
public:
    SprSharpPainter(TBitmap& image, const PaletteTable& palette)
        : image_(image), palette_(palette) {}

    void Run(ByteReader& frame) {
        while (frame.Has(2) && y_ < image_.Height()) {
            const auto head = frame.Bytes(2);
            switch (head[0]) {
            case StartMarker:
            case OtherStartMarker:
                break;
            case RowCode: {
                // The count covers the whole row, these two bytes included.
                const std::size_t rowBytes = head[1] > 2 ? head[1] - 2U : 0;
                ByteReader row(frame.Bytes(rowBytes));
                PaintRow(row);
                ++y_;
                break;
            }
            case BlankRowsCode:
                y_ += head[1];
                break;
            default:
                // The end command, or one this program does not know: where the next
                // command starts is unknown, so the frame ends.
                return;
            }
        }
    }

private:
    void PaintRow(ByteReader& row) {
        const auto line = image_.Row(static_cast<int>(y_));
        std::int64_t x = 0;
        while (row.Has(2)) {
            const auto head = row.Bytes(2);
            const std::int64_t count = head[1];
            switch (head[0]) {
            case TransparentRun:
                break;
            case RepeatRun: {
                // The index and a pad byte.
                const auto data = row.Bytes(2);
                if (!data.empty()) {
                    Fill(line, x, count, palette_[data[0]]);
                }
                break;
            }
            case LiteralRun: {
                const auto colours = row.Bytes(static_cast<std::size_t>(count));
                Copy(line, x, colours);
                row.Skip(colours.size() % 2);
                break;
            }
            default:
                return; // the rest of the row stays unpainted
            }
            x += count;
        }
    }

    static std::size_t Clip(std::span<TColor> line, std::int64_t x) {
        return static_cast<std::size_t>(std::min<std::int64_t>(x, std::ssize(line)));
    }

    static void Fill(std::span<TColor> line, std::int64_t x, std::int64_t count, TColor colour) {
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(Clip(line, x)),
                  line.begin() + static_cast<std::ptrdiff_t>(Clip(line, x + count)), colour);
    }

    void Copy(std::span<TColor> line, std::int64_t x, std::span<const std::uint8_t> colours) {
        const std::size_t from = Clip(line, x);
        const std::size_t to = Clip(line, x + std::ssize(colours));
        for (std::size_t at = from; at < to; ++at) {
            line[at] = palette_[colours[at - from]];
        }
    }

    TBitmap& image_;
    const PaletteTable& palette_;
    std::int64_t y_ = 0;
};

std::string VersionText(std::int32_t version) {
    std::string number = std::to_string(version);
    switch (SprSharpFormOf(version)) {
    case SprSharpForm::Unusual:
        return number + " (unusual)";
    case SprSharpForm::Online:
        return number + " (the online game's form)";
    default:
        return number;
    }
}

} // namespace

SprSharpHeader ReadSprSharpHeader(const CIFFType& chunk) {
    const auto body = chunk.Body();
    ByteReader reader(body);
    SprSharpHeader header;
    header.BigEndian = IsBigEndian(body);
    header.Version = static_cast<std::int32_t>(U32(reader, header.BigEndian));
    header.Count = static_cast<std::int32_t>(U32(reader, header.BigEndian));
    header.PaletteId = static_cast<std::int32_t>(U32(reader, header.BigEndian));
    return header;
}

SprSharpForm SprSharpFormOf(std::int32_t version) {
    if (version >= 502 && version <= 505) {
        return SprSharpForm::Usual;
    }
    if (version == 501 || version == 506) {
        return SprSharpForm::Unusual;
    }
    return version == 1001 ? SprSharpForm::Online : SprSharpForm::NotRead;
}

bool IsSprSharpVersion(std::int32_t version) {
    return SprSharpFormOf(version) != SprSharpForm::NotRead;
}

SprSharpLayout ReadSprSharpLayout(const CIFFType& chunk) {
    SprSharpLayout layout;
    layout.Header = ReadSprSharpHeader(chunk);
    layout.SpriteCount = layout.Header.Count;
    const SprSharpForm form = SprSharpFormOf(layout.Header.Version);
    if (form == SprSharpForm::Online) {
        layout.Frames = OnlineFrames(chunk.Body(), layout.Header);
        layout.SpriteCount = static_cast<std::int32_t>(layout.Frames.size());
    } else if (form != SprSharpForm::NotRead) {
        layout.Frames = TableFrames(chunk.Body(), layout.Header);
    }
    return layout;
}

std::vector<std::string> SprSharpHeaderLines(const SprSharpLayout& layout) {
    std::vector<std::string> lines = {"Version: " + VersionText(layout.Header.Version),
                                      "Sprites: " + std::to_string(layout.SpriteCount),
                                      "Palette: " + std::to_string(layout.Header.PaletteId)};
    if (layout.Header.BigEndian) {
        lines.emplace_back("Byte order: big-endian");
    }
    return lines;
}

std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  std::int32_t index) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeSprSharpSprite(source, chunk, ReadSprSharpLayout(chunk), index, budget);
}

std::optional<SprSharpImage> DecodeSprSharpSprite(ChunkSource& source, const CIFFType& chunk,
                                                  const SprSharpLayout& layout, std::int32_t index,
                                                  PixelBudget& budget) {
    if (index < 0 || static_cast<std::size_t>(index) >= layout.Frames.size()) {
        return std::nullopt;
    }
    const SprSharpFrame frame = layout.Frames[static_cast<std::size_t>(index)];
    const auto body = chunk.Body();
    if (frame.Offset >= body.size() || frame.End - frame.Offset < FrameHeaderSize) {
        return std::nullopt;
    }
    ByteReader reader(body.subspan(frame.Offset, frame.End - frame.Offset));
    reader.Skip(4); // reserved
    FrameHeader header;
    header.Height = U16(reader, layout.Header.BigEndian);
    header.Width = U16(reader, layout.Header.BigEndian);
    const std::array<std::int64_t, 2> candidates{layout.Header.PaletteId, FallbackPaletteId};
    const auto palette = LoadPalette(source, candidates);
    if (!palette) {
        return std::nullopt;
    }
    const TColor background = palette->Colors[BackgroundEntry];
    SprSharpImage result{PrepareImage(header.Width, header.Height, background,
                                      "SPR# sprite " + std::to_string(index), budget),
                         background, palette->Id};
    SprSharpPainter(*result.Image, palette->Colors).Run(reader);
    return result;
}

std::optional<SprSharpImage> DecodeSprSharpSprite(const std::string& fileName,
                                                  const CIFFType& chunk, std::int32_t index) {
    FileSource source(fileName);
    return DecodeSprSharpSprite(source, chunk, index);
}

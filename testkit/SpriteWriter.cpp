/*
 * Encodes palettes and both sprite formats as chunk bodies, and offers helpers that wrap a body as
 * a CIFFType and copy a bitmap's pixels. The command classes build a sprite's command stream,
 * which the body functions append unchecked behind the sprite's header. Version 1001 switches both
 * formats from an offset table to frames that each follow their own version and size. SPR2 offsets
 * are rounded up to even positions, while SPR# frames stand back to back.
 */
#include "testkit/SpriteWriter.h"

#include <memory>
#include <stdexcept>

namespace testkit {

namespace {

constexpr unsigned MaxSpr2Count = 0x1FFF;

// The code takes the top three bits and the count the lower 13, so code 1 with count 5 is 0x2005.
// A larger count throws, as it would otherwise spill into the code.
std::uint32_t Spr2Word(unsigned code, std::size_t count) {
    if (count > MaxSpr2Count) {
        throw std::invalid_argument("SPR2 command count " + std::to_string(count) +
                                    " does not fit in 13 bits");
    }
    return (code << 13U) | static_cast<unsigned>(count);
}

// Header, offset table and the sprites at even offsets; `writeSprite` writes one sprite.
template <typename Sprite, typename WriteSprite>
Bytes SpriteChunkBody(const std::vector<Sprite>& sprites, std::uint32_t paletteId,
                      std::uint32_t version, WriteSprite writeSprite) {
    ByteWriter body;
    body.U32LE(version).U32LE(static_cast<std::uint32_t>(sprites.size())).U32LE(paletteId);
    // Reserves one zeroed table entry per sprite; each is filled in below once that sprite's
    // position is known. With two sprites the first starts at 12 + 8 = 20, and if it is 17 bytes
    // long, one byte of padding puts the second at 38.
    body.Zeros(4 * sprites.size());
    Bytes bytes = body.Take();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (bytes.size() % 2 != 0) {
            bytes.push_back(0);
        }
        PutU32LE(bytes, SpriteOffsetField(i), static_cast<std::uint32_t>(bytes.size()));
        ByteWriter sprite;
        writeSprite(sprite, sprites[i]);
        bytes.insert(bytes.end(), sprite.Data().begin(), sprite.Data().end());
    }
    return bytes;
}

} // namespace

Bytes PaltBody(const std::vector<TColor>& colours, std::size_t entryCount) {
    ByteWriter out;
    out.U32LE(1).U32LE(static_cast<std::uint32_t>(entryCount)).Zeros(8);
    for (std::size_t i = 0; i < entryCount; ++i) {
        // Entries beyond the given colours are black, and colours beyond entryCount are dropped.
        const TColor colour = i < colours.size() ? colours[i] : clBlack;
        out.U8(RedOf(colour)).U8(GreenOf(colour)).U8(BlueOf(colour));
    }
    return out.Take();
}

void PutU32LE(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Overwrites bytes already there and never extends the vector; a range that runs past the
        // end throws.
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Looks at the length of the whole stream, not of the last command. One PixelsAlpha pixel takes 2
// + 3 = 5 bytes and is padded to 6, but after Raw has added an odd number of bytes the same
// command would end even and get no padding.
void Spr2Commands::Pad() {
    if (out_.Size() % 2 != 0) {
        out_.U8(0);
    }
}

Spr2Commands& Spr2Commands::Row(std::uint16_t count) {
    return Word(0, count);
}

Spr2Commands& Spr2Commands::Pixels(const std::vector<DepthColour>& pixels) {
    out_.U16LE(Spr2Word(1, pixels.size()));
    for (const auto& pixel : pixels) {
        out_.U8(pixel.Depth).U8(pixel.Colour);
    }
    Pad();
    return *this;
}

Spr2Commands& Spr2Commands::PixelsAlpha(const std::vector<DepthColourAlpha>& px) {
    out_.U16LE(Spr2Word(2, px.size()));
    for (const auto& pixel : px) {
        out_.U8(pixel.Depth).U8(pixel.Colour).U8(pixel.Alpha);
    }
    Pad();
    return *this;
}

Spr2Commands& Spr2Commands::Skip(std::uint16_t pixels) {
    return Word(3, pixels);
}

Spr2Commands& Spr2Commands::SkipRows(std::uint16_t rows) {
    return Word(4, rows);
}

Spr2Commands& Spr2Commands::End() {
    return Word(5, 0);
}

Spr2Commands& Spr2Commands::ColourOnly(const std::vector<std::uint8_t>& colours) {
    out_.U16LE(Spr2Word(6, colours.size()));
    out_.Raw(colours);
    Pad();
    return *this;
}

Spr2Commands& Spr2Commands::Word(unsigned code, unsigned count) {
    // The mask keeps the code within its three bits, so 9 is written as 1. The count is not
    // masked: above 8191 it throws.
    out_.U16LE(Spr2Word(code & 7U, count));
    return *this;
}

Spr2Commands& Spr2Commands::Raw(const Bytes& bytes) {
    out_.Raw(bytes);
    return *this;
}

Bytes Spr2Body(const std::vector<Spr2Sprite>& sprites, std::uint32_t paletteId,
               std::uint32_t version) {
    const auto writeSprite = [](ByteWriter& out, const Spr2Sprite& sprite) {
        out.U16LE(sprite.Width).U16LE(sprite.Height).U32LE(sprite.Flags);
        out.U16LE(sprite.PaletteId).Zeros(6).Raw(sprite.Commands);
    };
    constexpr std::uint32_t OnlineVersion = 1001;
    if (version != OnlineVersion) {
        return SpriteChunkBody(sprites, paletteId, version, writeSprite);
    }
    ByteWriter body;
    // Here the palette ID comes before the sprite count, the reverse of the order in
    // SpriteChunkBody.
    body.U32LE(version).U32LE(paletteId).U32LE(static_cast<std::uint32_t>(sprites.size()));
    for (const Spr2Sprite& sprite : sprites) {
        ByteWriter frame;
        writeSprite(frame, sprite);
        body.U32LE(version).U32LE(static_cast<std::uint32_t>(frame.Size())).Raw(frame.Data());
    }
    return body.Take();
}

SprSharpRow& SprSharpRow::Command(std::uint8_t code, std::uint8_t count, const Bytes& data) {
    // `count` is written as given and not compared with the data, and no padding is added, so a
    // row can hold a command that contradicts its contents.
    out_.U8(code).U8(count).Raw(data);
    return *this;
}

SprSharpRow& SprSharpRow::Pixels(const std::vector<std::uint8_t>& colours) {
    if (colours.size() > 255) {
        throw std::invalid_argument("an SPR# command holds at most 255 pixels");
    }
    Command(3, static_cast<std::uint8_t>(colours.size()), colours);
    // The padding byte is not part of the count: three colours are written as 3, 3, the colours,
    // 0.
    if (colours.size() % 2 != 0) {
        out_.U8(0);
    }
    return *this;
}

SprSharpRow& SprSharpRow::Raw(const Bytes& bytes) {
    out_.Raw(bytes);
    return *this;
}

SprSharpCommands& SprSharpCommands::Command(std::uint8_t code, std::uint8_t count) {
    out_.U8(code).U8(count);
    return *this;
}

SprSharpCommands& SprSharpCommands::Row(const SprSharpRow& row) {
    // The size byte covers the code and itself as well, so 10 bytes of row data are announced as
    // 12.
    const std::size_t size = row.Data().size() + 2;
    if (size > 255) {
        throw std::invalid_argument("an SPR# row holds at most 253 bytes");
    }
    out_.U8(4).U8(static_cast<std::uint32_t>(size)).Raw(row.Data());
    return *this;
}

SprSharpCommands& SprSharpCommands::Raw(const Bytes& bytes) {
    out_.Raw(bytes);
    return *this;
}

namespace {

// Applies the chosen byte order to 16-bit and 32-bit values; Out gives access to the writer for
// bytes that have no order, such as commands and finished frames.
class OrderedWriter {
public:
    explicit OrderedWriter(bool bigEndian) : bigEndian_(bigEndian) {}
    OrderedWriter& U16(std::uint32_t value) {
        if (bigEndian_) {
            out_.U16BE(value);
        } else {
            out_.U16LE(value);
        }
        return *this;
    }
    OrderedWriter& U32(std::uint32_t value) {
        if (bigEndian_) {
            out_.U32BE(value);
        } else {
            out_.U32LE(value);
        }
        return *this;
    }
    ByteWriter& Out() { return out_; }

private:
    bool bigEndian_;
    ByteWriter out_;
};

Bytes SprSharpFrame(const SprSharpSprite& sprite, bool bigEndian) {
    OrderedWriter frame(bigEndian);
    frame.U32(0).U16(sprite.Height).U16(sprite.Width);
    frame.Out().Raw(sprite.Commands);
    return frame.Out().Take();
}

} // namespace

Bytes SprSharpBody(const std::vector<SprSharpSprite>& sprites, std::uint32_t paletteId,
                   std::uint32_t version, bool bigEndian) {
    constexpr std::uint32_t OnlineVersion = 1001;
    OrderedWriter body(bigEndian);
    body.U32(version).U32(static_cast<std::uint32_t>(sprites.size())).U32(paletteId);
    std::vector<Bytes> frames;
    for (const SprSharpSprite& sprite : sprites) {
        frames.push_back(SprSharpFrame(sprite, bigEndian));
    }
    if (version == OnlineVersion) {
        for (const Bytes& frame : frames) {
            body.U32(OnlineVersion).U32(static_cast<std::uint32_t>(frame.size()));
            body.Out().Raw(frame);
        }
        return body.Out().Take();
    }
    // The first frame starts behind the 12-byte header and the table: two sprites give 20, and a
    // first frame of 9 bytes puts the second at 29. The loops must visit the frames in the same
    // order for the offsets to hold.
    auto offset = static_cast<std::uint32_t>(12 + 4 * sprites.size());
    for (const Bytes& frame : frames) {
        body.U32(offset);
        offset += static_cast<std::uint32_t>(frame.size());
    }
    for (const Bytes& frame : frames) {
        body.Out().Raw(frame);
    }
    return body.Out().Take();
}

CIFFType BodyRecord(std::string type, Bytes body) {
    CIFFType chunk;
    chunk.Type = std::move(type);
    // The size has to be read before the next line moves the body away.
    chunk.DataSize = static_cast<std::int32_t>(body.size());
    chunk.Data = std::make_shared<const Bytes>(std::move(body));
    return chunk;
}

PixelGrid PixelRows(const TBitmap& image) {
    PixelGrid rows;
    for (int y = 0; y < image.Height(); ++y) {
        const auto row = image.Row(y);
        // Copies the row's pixels, so the grid does not depend on the bitmap afterwards.
        rows.emplace_back(row.begin(), row.end());
    }
    return rows;
}

} // namespace testkit

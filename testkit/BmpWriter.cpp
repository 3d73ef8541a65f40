/*
 * Serialises a BmpImage into the bytes of a BMP file and makes the pictures and damaged files that
 * tests feed to a reader. BmpBody checks the image first, then builds the colour table and pixel
 * rows before the headers, since the headers hold sizes and offsets that depend on both.
 * BmpPattern supplies images, BmpPixelColour tells which colour a pixel should show, and
 * BrokenBmpFiles patches or shortens valid bodies and pairs each with its expected error text.
 */
#include "testkit/BmpWriter.h"

#include <stdexcept>
#include <string>

namespace testkit {

namespace {

constexpr std::uint32_t FileHeaderBytes = 14;
constexpr std::uint32_t WindowsHeaderBytes = 40;
constexpr std::uint32_t Os2HeaderBytes = 12;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;

bool Indexed(int bitCount) {
    return bitCount <= 8;
}

std::uint32_t PixelAt(const BmpImage& image, int x, int y) {
    return image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) +
                        static_cast<std::size_t>(x)];
}

// One stored row, padded to whole 32-bit words.
Bytes PlainRow(const BmpImage& image, int y) {
    ByteWriter row;
    const auto bits = static_cast<unsigned>(image.BitCount);
    if (Indexed(image.BitCount)) {
        const unsigned perByte = 8 / bits;
        for (int x = 0; x < image.Width; x += static_cast<int>(perByte)) {
            std::uint32_t packed = 0;
            for (unsigned i = 0; i < perByte; ++i) {
                const int px = x + static_cast<int>(i);
                // Places past the right edge are filled with index 0: 5 pixels at 4 bits take
                // three bytes, the last one half filler.
                const std::uint32_t value = px < image.Width ? PixelAt(image, px, y) : 0;
                // The leftmost pixel takes the highest bits: at 4 bits the shifts are 4 and 0, so
                // indices 3 and 10 pack to 0x3A. The mask keeps a too large index from spilling
                // into its neighbour.
                packed |= (value & ((1U << bits) - 1U)) << (8 - bits * (i + 1));
            }
            row.U8(packed);
        }
    } else {
        for (int x = 0; x < image.Width; ++x) {
            const TColor colour = PixelAt(image, x, y);
            row.U8(BlueOf(colour)).U8(GreenOf(colour)).U8(RedOf(colour));
            if (image.BitCount == 32) {
                row.U8(0);
            }
        }
    }
    // Five 24-bit pixels make 15 bytes and get one zero. The outer remainder turns 4 into 0, so a
    // row that is already a multiple of 4 gains nothing.
    row.Zeros((4 - row.Size() % 4) % 4);
    return row.Take();
}

// Runs of up to 255 equal pixels, each row ended by 0 0, the last by the 0 1 end mark.
Bytes Rle8Row(const BmpImage& image, int y, bool last) {
    ByteWriter row;
    int x = 0;
    while (x < image.Width) {
        const std::uint32_t value = PixelAt(image, x, y);
        int run = 1;
        // The count must fit one byte, so 600 equal pixels become runs of 255, 255 and 90.
        while (x + run < image.Width && run < 255 && PixelAt(image, x + run, y) == value) {
            ++run;
        }
        row.U8(static_cast<std::uint32_t>(run)).U8(value);
        x += run;
    }
    row.U8(0).U8(last ? 1 : 0);
    return row.Take();
}

Bytes PixelData(const BmpImage& image) {
    ByteWriter data;
    for (int stored = 0; stored < image.Height; ++stored) {
        // Stored row 0 of a 4-row bottom-up image is y = 3. The end mark below follows the stored
        // order, so it lands on the last row written, whichever y that is.
        const int y = image.TopDown ? stored : image.Height - 1 - stored;
        const Bytes row =
            image.Rle8 ? Rle8Row(image, y, stored == image.Height - 1) : PlainRow(image, y);
        data.Raw(row);
    }
    return data.Take();
}

void Check(const BmpImage& image) {
    const int bits = image.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        throw std::invalid_argument("BMP bit count " + std::to_string(bits) + " is not written");
    }
    if (image.Rle8 && bits != 8) {
        throw std::invalid_argument("RLE8 needs 8 bits a pixel");
    }
    // The signs are tested first: the casts below would turn a negative side into a huge unsigned
    // number, and the product of two such sides could wrap to a matching count.
    if (image.Width < 0 || image.Height < 0 ||
        image.Pixels.size() !=
            static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        throw std::invalid_argument("BMP pixels do not match the size");
    }
}

} // namespace

Bytes BmpBody(const BmpImage& image) {
    Check(image);
    const bool os2 = image.Header == BmpHeader::Os2;
    const std::size_t tableEntries = !Indexed(image.BitCount) ? 0
                                     : os2 ? std::size_t{1} << static_cast<unsigned>(image.BitCount)
                                           : image.Palette.size();
    ByteWriter table;
    for (std::size_t i = 0; i < tableEntries; ++i) {
        const TColor colour = i < image.Palette.size() ? image.Palette[i] : clBlack;
        table.U8(BlueOf(colour)).U8(GreenOf(colour)).U8(RedOf(colour));
        if (!os2) {
            table.U8(0);
        }
    }
    const Bytes pixels = PixelData(image);
    const std::uint32_t headerBytes = os2 ? Os2HeaderBytes : WindowsHeaderBytes;
    // With 40 Windows colours this is 14 + 40 + 160 = 214; with 16 OS/2 colours it is 14 + 12 + 48
    // = 74.
    const auto pixelOffset =
        static_cast<std::uint32_t>(FileHeaderBytes + headerBytes + table.Size());
    const auto fileBytes = static_cast<std::uint32_t>(pixelOffset + pixels.size());

    ByteWriter file;
    file.Text("BM").U32LE(fileBytes).U16LE(0).U16LE(0).U32LE(pixelOffset);
    const auto bits = static_cast<std::uint32_t>(image.BitCount);
    if (os2) {
        file.U32LE(headerBytes)
            .U16LE(static_cast<std::uint32_t>(image.Width))
            .U16LE(static_cast<std::uint32_t>(image.Height))
            .U16LE(1)
            .U16LE(bits);
    } else {
        const std::int32_t height = image.TopDown ? -image.Height : image.Height;
        file.U32LE(headerBytes)
            .U32LE(static_cast<std::uint32_t>(image.Width))
            .U32LE(static_cast<std::uint32_t>(height))
            .U16LE(1)
            .U16LE(bits)
            .U32LE(image.Rle8 ? BiRle8 : BiRgb)
            .U32LE(static_cast<std::uint32_t>(pixels.size()))
            .U32LE(2835) // 72 dots an inch
            .U32LE(2835)
            .U32LE(static_cast<std::uint32_t>(tableEntries))
            .U32LE(0);
    }
    file.Raw(table.Data()).Raw(pixels);
    return file.Take();
}

BmpImage BmpPattern(int width, int height, int bitCount) {
    BmpImage image;
    image.Width = width;
    image.Height = height;
    image.BitCount = bitCount;
    const std::uint32_t colours = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 40 : 0;
    // Entry 0 is fuchsia; the others step each channel by a different factor and wrap at 256:
    // entry 9 has green 255 - 261, stored as 250.
    for (std::uint32_t i = 0; i < colours; ++i) {
        image.Palette.push_back(i == 0 ? clFuchsia
                                       : RGB(static_cast<std::uint8_t>(i * 37),
                                             static_cast<std::uint8_t>(255 - i * 29),
                                             static_cast<std::uint8_t>(i * 71)));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each row down moves the stripes two pixels to the left. The sum is 0 only at the
            // top-left pixel, which is how the depths without a table get their fuchsia there.
            const auto stripe = static_cast<std::uint32_t>(x + 2 * y);
            image.Pixels.push_back(colours > 0   ? stripe % colours
                                   : stripe == 0 ? clFuchsia
                                                 : RGB(static_cast<std::uint8_t>(x * 7),
                                                       static_cast<std::uint8_t>(y * 11),
                                                       static_cast<std::uint8_t>(stripe * 5)));
        }
    }
    return image;
}

TColor BmpPixelColour(const BmpImage& image, int x, int y) {
    const std::uint32_t value = PixelAt(image, x, y);
    if (!Indexed(image.BitCount)) {
        return value & 0x00FFFFFFU;
    }
    // An index past the table shows black, matching the black that fills up an OS/2 table.
    return value < image.Palette.size() ? image.Palette[value] : clBlack;
}

namespace {

const std::string StreamReadText = "Stream read error";
const std::string InvalidText = "Bitmap image is not valid";

} // namespace

// Works on its own copy, so one valid body can serve many cases; at() throws if a patch would run
// past the end instead of growing the file.
static Bytes Changed(Bytes bytes, std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values) {
        bytes.at(offset++) = value;
    }
    return bytes;
}

static Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<BrokenBmp> BrokenBmpFiles() {
    const Bytes valid = BmpBody(BmpPattern(8, 4, 8)); // 40 colours from offset 54
    BmpImage os2 = BmpPattern(8, 4, 4);
    os2.Header = BmpHeader::Os2;
    const Bytes os2Body = BmpBody(os2); // 16 colours of 3 bytes from offset 26
    BmpImage rle = BmpPattern(40, 10, 8);
    rle.Rle8 = true;
    const Bytes rleBody = BmpBody(rle);
    // The patched offsets follow from the header layout: 18 is the width, 22 the height, 30 the
    // compression and 46 the colour count. The table cuts end inside the last entry or just before
    // it: 54 + 156 + 2 = 212 of 214, and 26 + 45 = 71 of 74. Patched numbers are little-endian, so
    // F8 FF FF FF is -8, 1 1 0 0 is 257 and 60 EA 0 0 is 60000.
    return {
        {"one byte", Cut(valid, 1), StreamReadText},
        {"thirteen bytes", Cut(valid, 13), StreamReadText},
        {"file header only", Cut(valid, 14), StreamReadText},
        {"cut in the information header", Cut(valid, 40), StreamReadText},
        {"cut in the colour table", Cut(valid, BmpWindowsTableOffset + 39 * 4 + 2), StreamReadText},
        {"OS/2 cut in the colour table", Cut(os2Body, 26 + 15 * 3), StreamReadText},
        {"not BM", Changed(valid, 0, {'X', 'M'}), InvalidText},
        {"fourteen bytes not BM", Changed(Cut(valid, 14), 1, {'A'}), InvalidText},
        {"two planes", Changed(valid, BmpPlanesOffset, {2, 0}), InvalidText},
        {"3 bits a pixel", Changed(valid, BmpBitCountOffset, {3, 0}), InvalidText},
        {"header of 20 bytes", Changed(valid, BmpHeaderSizeOffset, {20, 0, 0, 0}), InvalidText},
        {"JPEG inside", Changed(valid, 30, {4, 0, 0, 0}), InvalidText},
        {"RLE8 at 24 bits", Changed(rleBody, BmpBitCountOffset, {24, 0}), InvalidText},
        {"zero width", Changed(valid, 18, {0, 0, 0, 0}), InvalidText},
        {"negative width", Changed(valid, 18, {0xF8, 0xFF, 0xFF, 0xFF}), InvalidText},
        {"zero height", Changed(valid, 22, {0, 0, 0, 0}), InvalidText},
        {"more than 256 colours", Changed(valid, 46, {1, 1, 0, 0}), InvalidText},
        {"top-down RLE8", Changed(rleBody, 22, {0xF6, 0xFF, 0xFF, 0xFF}), InvalidText},
        // 60000 x 60000: past the bitmap limit, refused before anything is allocated.
        {"huge", Changed(valid, 18, {0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0}), "Out of memory: "},
    };
}

} // namespace testkit

#include "imageio/BmpFile.h"

#include "graphics/Bitmap.h"
#include "iff/ByteReader.h"
#include "iff/Limits.h"
#include "imageio/BitmapAdaptor.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>

#include <string>

namespace {

constexpr std::size_t FileHeaderBytes = 14;
// OS/2 1.x: 16-bit sizes and 3-byte colours.
constexpr std::uint32_t CoreHeaderBytes = 12;
// Windows 3 and the later versions that extend it, up to version 5: 32-bit sizes, 4-byte colours.
constexpr std::uint32_t InfoHeaderBytes = 40;
constexpr std::uint32_t LargestHeaderBytes = 124;
// A 40-byte header with bit fields is followed by the red, green and blue masks.
constexpr std::uint64_t MaskBytes = 12;

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitfields = 3;

// The codec's own allocation guard, set to the bitmap limit at 32 bits a pixel.
constexpr int AllocationLimitMb = static_cast<int>(MaxBitmapPixels * 4 / (std::int64_t{1} << 20));

struct ImageSize {
    std::int64_t Width = 0;
    std::int64_t Height = 0; // rows, whichever way they run
};

[[noreturn]] void Reject(const char* text) {
    throw BitmapReadError(text);
}

[[noreturn]] void TooLarge(const ImageSize& size, const std::string& why) {
    throw OutOfMemoryError("Out of memory: bitmap of " + std::to_string(size.Width) + " x " +
                           std::to_string(size.Height) + " pixels" + why);
}

bool Supported(std::uint32_t bits, std::uint32_t compression) {
    switch (compression) {
    case BiRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BiRle8:
        return bits == 8;
    case BiRle4:
        return bits == 4;
    case BiBitfields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// What a reader checks before it reads pixels, done here so that which of the two texts a
// broken file gets does not hang on the codec's inner workings.
ImageSize CheckHeaders(std::span<const std::uint8_t> file) {
    using BmpFile::InvalidBitmapText;
    using BmpFile::StreamReadErrorText;
    ByteReader reader(file);
    if (!reader.Has(FileHeaderBytes)) {
        Reject(StreamReadErrorText);
    }
    if (reader.U8() != 'B' || reader.U8() != 'M') {
        Reject(InvalidBitmapText);
    }
    reader.Seek(FileHeaderBytes);
    const std::uint32_t headerBytes = reader.U32LE();
    if (reader.Exhausted()) {
        Reject(StreamReadErrorText);
    }
    const bool core = headerBytes == CoreHeaderBytes;
    if (!core && (headerBytes < InfoHeaderBytes || headerBytes > LargestHeaderBytes)) {
        Reject(InvalidBitmapText);
    }
    if (!reader.Has(headerBytes - 4)) {
        Reject(StreamReadErrorText);
    }
    ImageSize size;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t colours = 0;
    if (core) {
        size.Width = reader.U16LE();
        size.Height = reader.U16LE();
        planes = reader.U16LE();
        bits = reader.U16LE();
    } else {
        size.Width = reader.I32LE();
        size.Height = reader.I32LE();
        planes = reader.U16LE();
        bits = reader.U16LE();
        compression = reader.U32LE();
        reader.Skip(12); // image size and resolution
        colours = reader.U32LE();
    }
    const bool topDown = size.Height < 0;
    if (topDown) {
        size.Height = -size.Height;
    }
    // Top-down rows cannot be run-length encoded.
    const bool encoded = compression == BiRle8 || compression == BiRle4;
    if (planes != 1 || !Supported(bits, compression) || size.Width <= 0 || size.Height == 0 ||
        (topDown && encoded)) {
        Reject(InvalidBitmapText);
    }
    if (size.Width * size.Height > MaxBitmapPixels) {
        TooLarge(size,
                 " is larger than the limit of " + std::to_string(MaxBitmapPixels) + " pixels");
    }
    std::uint64_t tableBytes = 0;
    if (bits <= 8) {
        if (colours > 256) {
            Reject(InvalidBitmapText);
        }
        const std::uint64_t entries = colours == 0 ? std::uint64_t{1} << bits : colours;
        tableBytes = entries * (core ? 3U : 4U);
    }
    if (compression == BiBitfields && headerBytes == InfoHeaderBytes) {
        tableBytes += MaskBytes;
    }
    if (FileHeaderBytes + headerBytes + tableBytes > file.size()) {
        Reject(StreamReadErrorText);
    }
    return size;
}

} // namespace

namespace BmpFile {

QImage Load(std::span<const std::uint8_t> file) {
    if (file.empty()) {
        return {};
    }
    const ImageSize size = CheckHeaders(file);
    QImageReader::setAllocationLimit(AllocationLimitMb);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                               static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArrayLiteral("bmp"));
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid) {
        Reject(InvalidBitmapText);
    }
    // The codec decodes into an image of the right size and format in place, so the pixels
    // a file leaves out keep the 0 they start with.
    QImage image(static_cast<int>(size.Width), static_cast<int>(size.Height), format);
    if (image.isNull()) {
        TooLarge(size, "");
    }
    image.fill(0);
    if (!reader.read(&image)) {
        Reject(InvalidBitmapText);
    }
    return image;
}

TBitmap Picture(std::span<const std::uint8_t> file, PixelBudget& budget) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                               static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The header's size, charged for the codec's image and our copy of it before either is made.
    const QSize size = QImageReader(&buffer, QByteArrayLiteral("bmp")).size();
    if (size.isValid()) {
        budget.Take(size.width(), size.height(), "bitmap as read");
        budget.Take(size.width(), size.height(), "bitmap");
    }
    return FromQImage(Load(file));
}

BitmapSize Size(std::span<const std::uint8_t> file) {
    try {
        const QImage image = Load(file);
        return {image.width(), image.height()};
    } catch (const BitmapReadError& error) {
        return {0, 0, error.what()};
    }
}

bool Write(const QImage& image, QIODevice& device) {
    // Indexed pictures keep their colour table; any other goes out at 24 bits, without alpha.
    const QImage written =
        image.colorCount() > 0 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&device, QByteArrayLiteral("bmp"));
    return writer.write(written);
}

} // namespace BmpFile

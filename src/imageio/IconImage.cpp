/*
 * Encodes pictures as PNG and decodes them again. An AlphaBitmap becomes a QImage through
 * StraightImage before PngBytes encodes it in memory, while WritePngFile takes a QImage and leaves
 * the temporary file and the replacement to WriteFileAtomically.
 */
#include "imageio/IconImage.h"

#include "imageio/AtomicFile.h"

#include <QBuffer>
#include <QImageWriter>

QImage StraightImage(const AlphaBitmap& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        const auto from = picture.Color().Row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < from.size(); ++x) {
            const TColor color = from[x];
            // Colours are stored unscaled, so even a pixel with alpha 0 keeps its colour.
            to[x] = qRgba(RedOf(color), GreenOf(color), BlueOf(color),
                          picture.AlphaAt(static_cast<int>(x), y));
        }
    }
    return image;
}

std::vector<std::uint8_t> PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, QByteArrayLiteral("png")).write(image);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> PngBytes(const AlphaBitmap& picture) {
    return PngBytes(StraightImage(picture));
}

QImage PngImage(std::span<const std::uint8_t> bytes) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "png");
}

void WritePngFile(const QString& fileName, const QImage& image) {
    if (!WriteFileAtomically(fileName, [&image](QIODevice& device) {
            return QImageWriter(&device, QByteArrayLiteral("png")).write(image);
        })) {
        // False means that an existing file could not be replaced; it becomes the same error as a
        // new file that cannot be created.
        throw FileWriteError(CannotCreateFileText(fileName.toStdString()));
    }
}

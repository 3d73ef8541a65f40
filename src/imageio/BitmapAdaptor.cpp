/*
 * Copies pixels between the program's bitmaps and QImage, row by row. Colours are taken apart into
 * red, green and blue and packed again, so neither side relies on the channel order of the other.
 */
#include "imageio/BitmapAdaptor.h"

QImage ToQImage(const TBitmap& bitmap, bool transparent) {
    // Premultiplied is what the screen takes as it is; with alpha 0 or 255 only, a left-out
    // pixel is simply 0.
    QImage image(bitmap.Width(), bitmap.Height(),
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const TColor key = bitmap.TransparentColor;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto from = bitmap.Row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < from.size(); ++x) {
            const TColor color = from[x];
            // The match is exact: a colour one step away from the key stays opaque. qRgb sets
            // alpha to 255, which is also a valid premultiplied pixel.
            to[x] = transparent && color == key ? 0U
                                                : qRgb(RedOf(color), GreenOf(color), BlueOf(color));
        }
    }
    return image;
}

QImage ToQImage(const AlphaBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto from = bitmap.Color().Row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < from.size(); ++x) {
            const TColor color = from[x];
            // The format needs colours already scaled by alpha: red 200 at alpha 128 is stored as
            // 100.
            to[x] = qPremultiply(qRgba(RedOf(color), GreenOf(color), BlueOf(color),
                                       bitmap.AlphaAt(static_cast<int>(x), y)));
        }
    }
    return image;
}

TBitmap FromQImage(const QImage& image) {
    TBitmap bitmap;
    bitmap.SetSize(image.width(), image.height(), "picture");
    // Converted first so that a row can be read as QRgb values; an indexed image, for one, holds
    // one byte or less a pixel.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto to = bitmap.Row(y);
        for (std::size_t x = 0; x < to.size(); ++x) {
            to[x] = RGB(static_cast<std::uint8_t>(qRed(from[x])),
                        static_cast<std::uint8_t>(qGreen(from[x])),
                        static_cast<std::uint8_t>(qBlue(from[x])));
        }
    }
    return bitmap;
}

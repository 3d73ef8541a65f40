#include "viewer/PixelReading.h"

#include "platform/PictureBox.h"
#include "sprites/PalettePicture.h"

#include <algorithm>

namespace {

QString Rgb(TColor color) {
    return QStringLiteral("RGB %1 %2 %3").arg(RedOf(color)).arg(GreenOf(color)).arg(BlueOf(color));
}

QString PaletteEntry(int index, TColor color) {
    return QStringLiteral("index %1, ").arg(index) + Rgb(color);
}

// An SPR# pixel is a palette entry; the first entry of its colour is the one named, and where
// other entries have that colour too the reading says so.
QString SprSharpEntry(const PaletteTable& palette, TColor color) {
    const auto* first = std::find(palette.begin(), palette.end(), color);
    if (first == palette.end()) {
        return Rgb(color);
    }
    const auto alike = std::count(palette.begin(), palette.end(), color);
    const QString entry = PaletteEntry(static_cast<int>(first - palette.begin()), color);
    return alike == 1 ? entry : entry + QStringLiteral(" (%1 entries have this colour)").arg(alike);
}

// A channel of an SPR2 sprite: its level, or nothing where the sprite draws no pixel.
QString Level(const std::shared_ptr<TBitmap>& channel, int x, int y) {
    const TColor value = channel ? channel->Pixel(x, y) : clInvalid;
    return value == clFuchsia || value == clInvalid ? QStringLiteral("none")
                                                    : QString::number(RedOf(value));
}

QString Spr2Channels(const CSprite& sprite, int x, int y) {
    const TColor color = sprite.ColorImage ? sprite.ColorImage->Pixel(x, y) : clInvalid;
    if (color == clFuchsia || color == clInvalid) {
        return QStringLiteral("transparent");
    }
    return Rgb(color) + QStringLiteral(", alpha ") + Level(sprite.AlphaImage, x, y) +
           QStringLiteral(", depth ") + Level(sprite.ZBufferImage, x, y);
}

// The colour as stored, with the opacity the pane shows it at.
QString Rgba(const TImage& pane, int x, int y) {
    const TColor color = pane.Picture().Pixel(x, y);
    const AlphaBitmap* withAlpha = pane.AlphaPicture();
    const int alpha = withAlpha != nullptr ? withAlpha->AlphaAt(x, y)
                      : pane.Transparent() && color == pane.Picture().TransparentColor ? 0
                                                                                       : 255;
    return QStringLiteral("RGBA %1 %2 %3 %4")
        .arg(RedOf(color))
        .arg(GreenOf(color))
        .arg(BlueOf(color))
        .arg(alpha);
}

} // namespace

QString PixelReading(const PreviewState& state, const TImage& pane, std::int64_t sprite, int x,
                     int y) {
    const TColor color = pane.Picture().Pixel(x, y);
    switch (state.PreviewKind) {
    case PreviewKind::Palette:
        return PaletteEntry(PaletteEntryAt(x, y), color);
    case PreviewKind::SprSharp:
        if (state.SprSharpPalette) {
            return SprSharpEntry(*state.SprSharpPalette, color);
        }
        break;
    case PreviewKind::Spr2:
        if (sprite >= 0 && static_cast<std::size_t>(sprite) < state.SpriteSet.size()) {
            return Spr2Channels(state.SpriteSet[static_cast<std::size_t>(sprite)], x, y);
        }
        break;
    default:
        break;
    }
    return Rgba(pane, x, y);
}

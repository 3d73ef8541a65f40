/*
 * Runs the command stream of one sprite and paints its pixels onto up to three images. Run takes
 * 16-bit words in turn, each a code and a count, and moves a pen (x_, y_) that may leave the
 * image; Paint clips each run, so the pen itself needs no limits. Colour is required, while alpha
 * and depth may be null. Mirroring changes only the pen's start and step, so the commands are
 * handled alike both ways.
 */
#include "sprites/Spr2Stream.h"

#include "iff/Limits.h"
#include "sprites/SpriteImage.h"

#include <algorithm>

namespace {

enum Spr2Code : unsigned {
    OpenRow = 0,
    DepthColour = 1,
    DepthColourAlpha = 2,
    SkipPixels = 3,
    SkipRows = 4,
    EndSprite = 5,
    ColourOnly = 6,
};

// Where the bytes of one pixel of a painting command sit.
struct PixelLayout {
    std::size_t Stride;
    std::size_t ColourAt;
    bool HasDepth;
    bool HasAlpha;
};

// Depth, where present, is byte 0 and alpha byte 2; colour moves from byte 1 to byte 0 when it
// stands alone.
constexpr PixelLayout LayoutOf(unsigned code) {
    switch (code) {
    case DepthColour:
        return {2, 1, true, false};
    case DepthColourAlpha:
        return {3, 1, true, true};
    default:
        return {1, 0, false, false};
    }
}

std::span<TColor> RowOf(TBitmap* image, std::int64_t y) {
    return image != nullptr ? image->Row(static_cast<int>(y)) : std::span<TColor>{};
}

class Spr2Painter {
public:
    // Mirrored rows start at the right edge and run left: a width of 10 starts at x 9 with step
    // -1.
    Spr2Painter(const PaletteTable& palette, const Spr2Canvas& canvas)
        : palette_(palette), canvas_(canvas),
          rowStart_(canvas.Mirror ? canvas.Color->Width() - 1 : 0), step_(canvas.Mirror ? -1 : 1),
          x_(rowStart_) {}

    void Run(ByteReader& body, StreamBudget& budget) {
        while (body.Has(2) && budget.CommandsLeft > 0) {
            --budget.CommandsLeft;
            const std::uint16_t word = body.U16LE();
            // The top 3 bits are the code, the low 13 the count: 0x6005 is code 3 with count 5, a
            // skip of five pixels.
            const unsigned code = word >> 13U;
            const std::int64_t count = word & 0x1FFFU;
            switch (code) {
            case OpenRow:
                NextRow();
                break;
            case DepthColour:
            case DepthColourAlpha:
            case ColourOnly:
                Paint(body, count, LayoutOf(code));
                // Commands start at even positions, so an odd run is padded: three colour-only
                // pixels from position 20 end at 23, and one byte is skipped to reach 24.
                if (body.Position() % 2 != 0) {
                    body.Skip(1);
                }
                break;
            case SkipPixels:
                x_ += step_ * count;
                break;
            case SkipRows:
                // Skipping rows does not clear rowOpened_. Once row 0 is open, a skip of 2 leads
                // to row 2 and the next code 0 opens row 3; before any code 0, the same skip makes
                // it open row 2.
                x_ = rowStart_;
                y_ += count;
                break;
            case EndSprite:
                return;
            default:
                break; // code 7 does nothing
            }
            if (body.Exhausted()) {
                return;
            }
        }
    }

private:
    // Every row opens with code 0; the first one opens the row the decoder stands on (row 0,
    // or where a code 4 skip led), every later one moves a row down.
    void NextRow() {
        if (rowOpened_) {
            ++y_;
        }
        rowOpened_ = true;
        x_ = rowStart_;
    }

    void Paint(ByteReader& body, std::int64_t count, const PixelLayout& layout) {
        const auto bytes = body.Bytes(static_cast<std::size_t>(count) * layout.Stride);
        // A run cut short by the body's end paints only its whole pixels.
        const auto present = static_cast<std::int64_t>(bytes.size() / layout.Stride);
        TBitmap& color = *canvas_.Color;
        // Rows outside the image are not painted, but their bytes have been consumed above, so the
        // stream stays in step.
        if (y_ >= 0 && y_ < color.Height()) {
            const RunClip clip = ClipRun(x_, step_, present, color.Width());
            const auto colorRow = color.Row(static_cast<int>(y_));
            const auto alphaRow = RowOf(canvas_.Alpha, y_);
            // A command without depth bytes leaves the depth image as it was, whereas alpha is set
            // to white, fully opaque.
            const auto depthRow = layout.HasDepth ? RowOf(canvas_.Depth, y_) : std::span<TColor>{};
            for (std::int64_t i = clip.First; i < clip.Last; ++i) {
                const auto at = static_cast<std::size_t>(x_ + step_ * i);
                const auto pixel =
                    bytes.subspan(static_cast<std::size_t>(i) * layout.Stride, layout.Stride);
                colorRow[at] = palette_[pixel[layout.ColourAt]];
                if (!alphaRow.empty()) {
                    alphaRow[at] = layout.HasAlpha ? Grey(Spr2AlphaLevel(pixel[2])) : clWhite;
                }
                if (!depthRow.empty()) {
                    depthRow[at] = Grey(pixel[0]);
                }
            }
        }
        // The pen moves by the whole run, clipped pixels included, so that what follows lands in
        // its right column.
        x_ += step_ * present;
    }

    const PaletteTable& palette_;
    const Spr2Canvas& canvas_;
    std::int64_t rowStart_;
    int step_;
    std::int64_t x_;
    std::int64_t y_ = 0;
    bool rowOpened_ = false;
};

} // namespace

std::uint8_t Spr2AlphaLevel(std::uint8_t alpha) {
    // Stretches small stored levels over a byte: 0 gives -1, clamped to 0; 16 gives 127; 31 gives
    // 247; from 32 on it stays 255.
    return static_cast<std::uint8_t>(std::clamp(8 * int{alpha} - 1, 0, 255));
}

StreamBudget StreamBudgetFor(std::size_t bodySize) {
    // Widened to 64 bits before multiplying, and in proportion to the body, so an empty body
    // allows no commands.
    return {MaxStreamCommandsPerBodyByte * static_cast<std::int64_t>(bodySize)};
}

void RunSpr2Commands(ByteReader& body, const PaletteTable& palette, const Spr2Canvas& canvas,
                     StreamBudget& budget) {
    Spr2Painter(palette, canvas).Run(body, budget);
}

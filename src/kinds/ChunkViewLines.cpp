/*
 * Turns a chunk into lines of text by running the function that its kind's row names.
 * ChunkViewLines is the way in: it finds the row with ChunkKindOf, calls the row's Dump and
 * converts the lines to UTF-8 unless the row says they already are. The functions for the single
 * kinds decode the chunk and format what came out, and leave that conversion to it. They share no
 * state between calls; those that need more than the chunk take it from the context.
 */
#include "kinds/ChunkViewLines.h"

#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "graphics/Bitmap.h"
#include "iff/Limits.h"
#include "iff/Windows1252.h"
#include "kinds/BitmapInfo.h"
#include "objects/FieldViews.h"
#include "objects/HexDump.h"
#include "objects/TextDump.h"
#include "sprites/Palette.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

// Reads through the pointer untested, so a caller whose picture may be absent checks it first, as
// the SPR2 and draw group lines do.
std::string Size(const std::shared_ptr<TBitmap>& image) {
    return std::to_string(image->Width()) + " x " + std::to_string(image->Height());
}

// "#rrggbb", as colours are written in text.
std::string ColourText(TColor colour) {
    // Seven characters and the closing zero: red 255, green 128, blue 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

} // namespace

Lines Spr2ViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    const CSPR2Chunk decoded = DecodeSPR2Chunk(context.Source, chunk);
    Lines lines = {"Version: " + std::to_string(decoded.Version),
                   "Sprites: " + std::to_string(decoded.SpriteCount),
                   "Palette used: " + std::to_string(decoded.PaletteId)};
    for (std::size_t i = 0; i < decoded.Sprites.size(); ++i) {
        const CSprite& sprite = decoded.Sprites[i];
        // A sprite without a colour image still gets its line, so the numbers stay in step with
        // the positions: index 0 is "Sprite 1".
        lines.push_back("Sprite " + std::to_string(i + 1) + ": " +
                        (sprite.ColorImage
                             ? Size(sprite.ColorImage) + ", flags " + std::to_string(sprite.Flags)
                             : "not drawn"));
    }
    return lines;
}

// Sprites are drawn one at a time; all of them together within the limit of one decode.
Lines SprSharpViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    Lines lines = SprSharpHeaderLines(layout);
    std::int64_t pixels = 0;
    for (std::size_t i = 0; i < layout.Frames.size(); ++i) {
        const std::string name = "Sprite " + std::to_string(i + 1) + ": ";
        // The sum is tested before a sprite is decoded, so the sprite that reaches the limit is
        // still listed. The loop ends at the next one, whose line stands for all that follow.
        if (pixels >= MaxDecodePixels) {
            lines.push_back(name + "not drawn (the sprites before it reach the pixel limit)");
            break;
        }
        // Each sprite starts with a full budget of its own; the sum in `pixels` is what bounds
        // them together.
        PixelBudget budget(MaxDecodePixels);
        const auto sprite = DecodeSprSharpSprite(context.Source, chunk, layout,
                                                 static_cast<std::int32_t>(i), budget);
        // A sprite that yields nothing adds nothing to the sum, and the ones after it are still
        // tried.
        if (!sprite) {
            lines.push_back(name + "not drawn");
            continue;
        }
        // Widened before the multiplication, so the product is worked out in 64 bits.
        pixels += std::int64_t{sprite->Image->Width()} * sprite->Image->Height();
        lines.push_back(name + Size(sprite->Image) + ", palette " +
                        std::to_string(sprite->PaletteUsed));
    }
    return lines;
}

Lines DrawGroupViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    const CDGRPChunk decoded = DecodeDGRPChunk(context.Source, chunk);
    Lines lines = {"Version: " + std::to_string(decoded.Version),
                   "Groups: " + std::to_string(decoded.GroupCount)};
    for (std::size_t i = 0; i < decoded.DrawGroups.size(); ++i) {
        const CDrawGroup& group = decoded.DrawGroups[i];
        lines.push_back("Group " + std::to_string(i + 1) + ": " +
                        (group.Composite ? Size(group.Composite) : "no picture") + ", " +
                        std::to_string(group.EntryCount) + " entries, " + GroupViewText(group));
        // The entry rows depend on the chunk's version, so it is passed along with the group.
        const Lines entries = FieldLines(DrawGroupEntryRows(decoded.Version, group));
        lines.insert(lines.end(), entries.begin(), entries.end());
    }
    // The groups that were decoded stay in the view; the row about the cut comes after them.
    if (decoded.CutShort) {
        const Lines cut = FieldLines({DrawGroupCutShortRow(chunk.Body().size())});
        lines.insert(lines.end(), cut.begin(), cut.end());
    }
    return lines;
}

Lines BitmapViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    const BitmapSize size = context.BitmapSizeOf(chunk.Body());
    // An error text becomes the only line, and the width and height are then not used.
    if (!size.Error.empty()) {
        return {size.Error};
    }
    return BitmapInfoLines(size.Width, size.Height);
}

// The grid the window shows: 16 rows of 16 colours, entry 16 × row + column in each cell.
Lines PaletteViewLines(const ChunkViewContext& /*context*/, const CIFFType& chunk) {
    const PaletteTable colours = ReadPaletteTable(chunk);
    constexpr std::size_t Columns = 16;
    Lines lines;
    std::string header = "Entry";
    for (std::size_t column = 0; column < Columns; ++column) {
        header += "\t+" + std::to_string(column);
    }
    lines.push_back(header);
    for (std::size_t first = 0; first < colours.size(); first += Columns) {
        std::string line = std::to_string(first);
        // Reads a whole row with no check against the table's end, so the table's length must be a
        // multiple of 16. In the row that starts at 32, column 5 shows entry 37.
        for (std::size_t i = first; i < first + Columns; ++i) {
            line += "\t" + ColourText(colours[i]);
        }
        lines.push_back(line);
    }
    return lines;
}

Lines StringTableViewLines(const ChunkViewContext& /*context*/, const CIFFType& chunk) {
    return StringTableLines(ReadStringTableLanguages(chunk.Body()));
}

Lines NeighbourListViewLines(const ChunkViewContext& /*context*/, const CIFFType& chunk) {
    return NeighbourLines(ReadNeighbourList(chunk));
}

Lines FieldViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    return FieldLines(ReadFieldView(context.Source, chunk, context.File));
}

Lines BytesViewLines(const ChunkViewContext& /*context*/, const CIFFType& chunk) {
    return HexLines(HexDump(chunk.Data, chunk.DataOffset));
}

Lines ChunkViewLines(const ChunkViewContext& context, const CIFFType& chunk) {
    const ChunkKind& kind = ChunkKindOf(chunk);
    Lines lines;
    // Only OutOfMemoryError becomes a line here; an exception of an unrelated type goes on to the
    // caller. The message skips the conversion below.
    try {
        lines = kind.Dump(context, chunk);
    } catch (const OutOfMemoryError& error) {
        return {error.what()};
    }
    // Converting UTF-8 a second time would garble it: é, stored as C3 A9, would come out as the
    // two characters Ã and ©.
    if (!kind.DumpsUtf8) {
        for (std::string& line : lines) {
            line = Windows1252ToUtf8(line);
        }
    }
    return lines;
}

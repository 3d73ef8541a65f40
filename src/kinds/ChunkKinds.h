#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "kinds/PreviewControls.h"
#include "objects/FieldViewContext.h"
#include "tables/TableGrid.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one table of chunk kinds: for each kind the chunk types it covers, what the window
// shows, what --dump prints and what the export writes. The window, the dump and the export
// all read it, so they cannot disagree. A new kind is a row here plus its reader.

// Which row a chunk belongs to; the window's show function and the export's writer are
// picked by it.
enum class ChunkKindId {
    Bitmap,
    Spr2,
    DrawGroup,
    SprSharp,
    Palette,
    StringTable,
    NeighbourList,
    Fields,
    Bytes,
};

// What the export writes for a chunk of the kind, besides the manifest's entry.
enum class ExportForm {
    // The body as .bmp and its picture as PNG.
    Bitmap,
    // A PNG per sprite channel, per sprite, per draw group.
    Spr2,
    SprSharp,
    DrawGroups,
    // The palette as PNG and as a GIMP palette.
    Palette,
    // The view's grid as UTF-8 CSV.
    Grid,
    // The body as it is (.bin).
    Body,
};

// A bitmap's size, or why it cannot be read; the readers live with the image library.
struct BitmapSize {
    int Width = 0;
    int Height = 0;
    std::string Error{};
};
using BitmapSizeReader = std::function<BitmapSize(std::span<const std::uint8_t> body)>;

// What a chunk's view needs beside the chunk: where second chunks are found, what the field
// views need of the whole file (made once per chunk table) and a reader of bitmap sizes.
struct ChunkViewContext {
    ChunkSource& Source;
    const FieldViewContext& File;
    BitmapSizeReader BitmapSizeOf;
};

// A kind's view as lines of text, 8-bit as stored.
using ViewLines = std::vector<std::string> (*)(const ChunkViewContext& context,
                                               const CIFFType& chunk);

// A kind's view as a grid of UTF-8 texts, a header row first, for the export's CSV.
using ViewGrid = std::vector<GridRow> (*)(const ChunkViewContext& context, const CIFFType& chunk);

struct ChunkKind {
    ChunkKindId Id;
    // Upper-cased chunk types; empty for the fallback, which takes every other type.
    std::vector<std::string_view> Types;
    // The window's preview and the row of the visibility table it shows.
    PreviewKind Preview;
    const PreviewControls* Controls;
    // What --dump prints after the chunk's header lines: 8-bit text as stored, or UTF-8 where
    // the kind decodes its texts in their own code page.
    ViewLines Dump;
    // What the export writes, and for the Grid form the grid.
    ExportForm Export;
    ViewGrid Grid = nullptr;
    bool DumpsUtf8 = false;
};

// Every kind, the fallback (the bytes) last.
const std::vector<ChunkKind>& ChunkKinds();

// The row of an upper-cased chunk type; a type no row names gets the fallback.
const ChunkKind& ChunkKindOf(std::string_view upperType);
// The row of a chunk, its type upper-cased as every consumer tells types apart.
const ChunkKind& ChunkKindOf(const CIFFType& chunk);

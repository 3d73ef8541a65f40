/*
 * Decides how a chunk is previewed, listed and exported from its type. One table holds a row for
 * each kind with its types, preview, functions and export form, and ChunkKindOf searches it in
 * order, falling back to the last row.
 */
#include "kinds/ChunkKinds.h"

#include "iff/ChunkType.h"
#include "kinds/ChunkGrids.h"
#include "kinds/ChunkViewLines.h"
#include "objects/FieldViews.h"

#include <algorithm>

const std::vector<ChunkKind>& ChunkKinds() {
    using enum ChunkKindId;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<ChunkKind> kinds = {
        {Bitmap,
         {"BMP_", "FBMP"},
         PreviewKind::Bitmap,
         &Controls::Bitmap,
         &BitmapViewLines,
         ExportForm::Bitmap},
        {Spr2, {"SPR2"}, PreviewKind::Spr2, &Controls::Spr2, &Spr2ViewLines, ExportForm::Spr2},
        {DrawGroup,
         {"DGRP"},
         PreviewKind::DrawGroup,
         &Controls::DrawGroup,
         &DrawGroupViewLines,
         ExportForm::DrawGroups},
        {SprSharp,
         {"SPR#"},
         PreviewKind::SprSharp,
         &Controls::SprSharp,
         &SprSharpViewLines,
         ExportForm::SprSharp},
        {Palette,
         {"PALT"},
         PreviewKind::Palette,
         &Controls::Palette,
         &PaletteViewLines,
         ExportForm::Palette},
        {StringTable,
         {"STR#", "CTSS", "TTAS", "FAMS", "UCHR"},
         PreviewKind::Text,
         &Controls::Text,
         &StringTableViewLines,
         ExportForm::Grid,
         &StringTableViewGrid,
         true},
        {NeighbourList,
         {"NBRS"},
         PreviewKind::Text,
         &Controls::Text,
         &NeighbourListViewLines,
         ExportForm::Grid,
         &NeighbourListViewGrid},
        {Fields, FieldViewTypes(), PreviewKind::Fields, &Controls::Fields, &FieldViewLines,
         ExportForm::Grid, &FieldViewGrid},
        // Any other type shows its bytes.
        {Bytes, {}, PreviewKind::Hex, &Controls::Hex, &BytesViewLines, ExportForm::Body},
    };
    return kinds;
}

// The comparison is exact, so the type must already be in upper case: "BMP_" finds the bitmap row,
// "bmp_" would end at the bytes row.
const ChunkKind& ChunkKindOf(std::string_view upperType) {
    const std::vector<ChunkKind>& kinds = ChunkKinds();
    const auto names = [upperType](const ChunkKind& kind) {
        return std::find(kind.Types.begin(), kind.Types.end(), upperType) != kind.Types.end();
    };
    // The first row that names the type wins, so the order matters if two rows share one.
    const auto found = std::find_if(kinds.begin(), kinds.end(), names);
    // The bytes row lists no types and is reached only here, which is why it must stay last.
    return found != kinds.end() ? *found : kinds.back();
}

const ChunkKind& ChunkKindOf(const CIFFType& chunk) {
    return ChunkKindOf(UpperCaseType(chunk.Type));
}

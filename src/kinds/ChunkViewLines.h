#pragma once

#include "kinds/ChunkKinds.h"

#include <string>
#include <vector>

// The views of the kinds as lines of text, one function per kind; the table names them.
std::vector<std::string> Spr2ViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> SprSharpViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> DrawGroupViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> BitmapViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> PaletteViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> StringTableViewLines(const ChunkViewContext& context,
                                              const CIFFType& chunk);
std::vector<std::string> NeighbourListViewLines(const ChunkViewContext& context,
                                                const CIFFType& chunk);
std::vector<std::string> FieldViewLines(const ChunkViewContext& context, const CIFFType& chunk);
std::vector<std::string> BytesViewLines(const ChunkViewContext& context, const CIFFType& chunk);

// A chunk's view as lines of UTF-8 text (8-bit texts read as Windows-1252, the texts of a string
// table in their language's code page), as its kind's row gives it: the field and
// string grids' rows with tabs between cells, the palette as 16 rows of 16 colours, sprites
// and draw groups as their sizes and palettes, a bitmap as the four lines the preview adds to
// the details, and every other chunk as its hex rows. A chunk the decoders refuse says why.
std::vector<std::string> ChunkViewLines(const ChunkViewContext& context, const CIFFType& chunk);

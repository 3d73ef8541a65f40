#pragma once

#include "export/ChunkExport.h"
#include "sprites/Palette.h"

#include <string>

// The exports of the chunk types, one each; ExportChunk picks one by type.
void ExportSpr2(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget);
void ExportSprSharp(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out,
                    PixelBudget& budget);
void ExportDrawGroups(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out,
                      PixelBudget& budget);
void ExportPalette(const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget);

// The 256 colours as a GIMP palette named `name`, 16 columns, each entry named by its number.
std::string GimpPaletteText(const PaletteTable& colours, const std::string& name);

#pragma once

#include "graphics/Color.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The 256 colours of a PALT chunk, indexed by the 8-bit pixel values of the sprites.
using PaletteTable = std::array<TColor, 256>;

// Colours from body offset 16 on, three bytes (red, green, blue) each. Entries for which a
// short body holds no bytes are black; nothing past the body is read.
PaletteTable ReadPaletteTable(const CIFFType& chunk);

// The PALT chunk a sprite is drawn with, and the candidate ID that found it.
struct PaletteChoice {
    std::int32_t Id = -1;
    CIFFType Chunk;
};

// Tries the candidate IDs in order and takes the first PALT chunk of the source that has one.
// Chunk IDs are 16-bit, so a candidate outside 0..65535 never matches and is not looked up.
// Nothing when no candidate names a PALT chunk (or the file cannot be opened).
std::optional<PaletteChoice> ResolvePalette(ChunkSource& source,
                                            std::span<const std::int64_t> candidates);
std::optional<PaletteChoice> ResolvePalette(const std::string& fileName,
                                            std::span<const std::int64_t> candidates);

// The colours of the first PALT chunk among the candidates, with the ID that found it.
struct ResolvedPalette {
    std::int32_t Id = -1;
    PaletteTable Colors{};
};
std::optional<ResolvedPalette> LoadPalette(ChunkSource& source,
                                           std::span<const std::int64_t> candidates);

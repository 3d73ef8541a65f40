#pragma once

// Files holding sprites and draw groups for the decoding, composing and window benchmarks.

#include "BenchFiles.h"

#include <cstdint>
#include <map>
#include <string>

namespace bench {

// A generated file with the table index of each chunk a benchmark picks by name.
struct ObjectFile : BenchFile {
    std::map<std::string, std::size_t> Rows;

    [[nodiscard]] std::size_t Row(const std::string& name) const { return Rows.at(name); }
};

inline constexpr std::uint16_t BenchPaletteId = 1;
inline constexpr std::uint16_t LargeSpritesId = 1;
inline constexpr std::uint16_t ObjectDrawGroupId = 100;
inline constexpr int ObjectGroups = 12;
inline constexpr int ObjectEntries = 8;

// A palette, the 12-sprite SPR2 chunk and the 12-sprite SPR# chunk ("PALT", "SPR2", "SPR#"),
// and the SPR# chunk again painted flat ("SPR# flat", ID 2).
const ObjectFile& SpriteFile();

// 5,000 chunks ending in an object: 12 SPR2 chunks of 8 sprites each (one chunk per group,
// sizes by zoom level), its palette, and a DGRP of 12 groups x 8 entries ("DGRP"). Every
// lookup the composition makes scans past the 4,986 chunks in front of them.
const ObjectFile& StressDrawGroupFile();

// 1,000 chunks: fillers ("other"), then a string table ("STR#"), the object of the stress
// file and the two large sprite chunks.
const ObjectFile& WindowSelectFile();

} // namespace bench

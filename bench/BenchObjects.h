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

// Writes an ObjectFile chunk by chunk, remembering the table index of each named chunk.
class ObjectWriter {
public:
    explicit ObjectWriter(ObjectFile& file);

    void Add(const testkit::ChunkSpec& chunk, const std::string& name = {});
    // `count` filler chunks; the first is called `name`.
    void Fillers(std::size_t count, const std::string& name,
                 std::size_t (*bodySize)(std::size_t) = SmallBodySize);
    void Close();

private:
    ObjectFile& file_;
    StreamedIffFile out_;
    std::size_t count_ = 0;
};

// Announces and writes `file`, `write` adding its chunks: what each function handing out an
// input does once, on first use, into a static ObjectFile.
template <typename Write>
const ObjectFile& WriteObjectFile(ObjectFile& file, const std::string& what, Write write) {
    Announce(what);
    ObjectWriter out(file);
    write(out);
    out.Close();
    return file;
}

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

// 100,000 chunks of 2 to 8.6 KB in about 514 MiB: fillers ("other"), then the object of the
// stress file and the two large sprite chunks ("SPR2", "SPR#") at the very end, so every
// palette and sprite a selection looks up sits behind all the fillers.
const ObjectFile& LargeTableFile();
inline constexpr std::size_t LargeTableChunks = 100'000;

// 1,000 chunks with the body sizes of the game's object files: fillers ("other"), then a
// string table ("STR#"), the object of the stress file and the two large sprite chunks.
const ObjectFile& WindowSelectFile();

// The object of the stress file and the two large sprite chunks alone (16 chunks): the floor
// of a selection, the same work without a file to search.
const ObjectFile& ObjectOnlyFile();

} // namespace bench

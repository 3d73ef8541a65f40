/*
 * Writes the benchmark files that hold sprites and draw groups, and records at which index each
 * named chunk lies. ObjectWriter hands chunks to the file stream one at a time while counting
 * them, and Close copies the totals into the ObjectFile. The functions at the end each fill a
 * static ObjectFile on the first call and return the same one afterwards. Their filler counts are
 * worked out from ObjectChunks and LargeSpriteChunks, which must match what AddObject and
 * AddLargeSprites write.
 */
#include "BenchObjects.h"

#include "BenchSprites.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <array>
#include <iostream>
#include <vector>

namespace bench {

namespace {

constexpr std::uint16_t ObjectSpritesId = 2000;

// Side of the sprites of group `group`: far, middle and near zoom.
int ZoomSide(int group) {
    static constexpr std::array<int, 3> Sides{32, 64, 128};
    return Sides[static_cast<std::size_t>(group % 3)];
}

// Lies between side / 2 and side - 1: group 0 with k = 3 gives 16 + 21 % 16 = 21. The draw group
// calls it too, to centre the sprite, so both agree on the width.
int SpriteWidth(int group, int k) {
    const int side = ZoomSide(group);
    return side / 2 + k * 7 % (side / 2);
}

// Lies between side and side * 3 / 2 - 1: group 0 with k = 7 gives 32 + 35 % 16 = 35.
int SpriteHeight(int group, int k) {
    const int side = ZoomSide(group);
    return side + k * 5 % (side / 2);
}

testkit::Bytes ObjectSpritesBody(int group) {
    std::vector<testkit::Spr2Sprite> sprites;
    for (int k = 0; k < ObjectEntries; ++k) {
        const int width = SpriteWidth(group, k);
        const int height = SpriteHeight(group, k);
        // The sprite number group * 8 + k runs from 0 to 95 without repeats, so the shapes vary
        // across the whole object.
        sprites.emplace_back(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                             BenchPaletteId,
                             ObjectSpr2Stream(group * ObjectEntries + k, width, height, false));
    }
    return testkit::Spr2Body(sprites, BenchPaletteId);
}

// Group g places the 8 sprites of SPR2 chunk 2000 + g around the origin, the sixth mirrored;
// drawing orders vary from group to group.
testkit::Bytes ObjectDrawGroupBody() {
    static constexpr std::array<std::uint32_t, 4> Flags{0, 0x01, 0x40, 0x10};
    std::vector<testkit::DgrpGroup> groups;
    for (int g = 0; g < ObjectGroups; ++g) {
        const int side = ZoomSide(g);
        std::vector<testkit::DgrpEntry> entries;
        for (int k = 0; k < ObjectEntries; ++k) {
            // Sprites are centred on a grid of four columns and two rows. For g = 0 and k = 5 the
            // side is 32 and the width 19, so x = -9 + 4 - 8 = -13 and y = 16 - 8 = 8.
            entries.emplace_back(ObjectSpritesId + g, k,
                                 -SpriteWidth(g, k) / 2 + (k % 4) * side / 8 - side / 4,
                                 side / 2 - (k / 4) * side / 4, k == 5 ? 1 : 0);
        }
        // Flags repeat every 4 groups and sides every 3, so the 12 groups pair each side with each
        // flag value exactly once.
        groups.emplace_back(Flags[static_cast<std::size_t>(g) % Flags.size()], entries);
    }
    return testkit::DgrpBody(groups);
}

// The object's sprites, its palette and its draw group, in this order.
constexpr std::size_t ObjectChunks = ObjectGroups + 2;

void AddObject(ObjectWriter& out) {
    for (int g = 0; g < ObjectGroups; ++g) {
        out.Add({"SPR2",
                 static_cast<std::uint32_t>(ObjectSpritesId + g),
                 "Object sprites " + std::to_string(g),
                 ObjectSpritesBody(g),
                 0,
                 {}});
    }
    out.Add({"PALT", BenchPaletteId, "Object colours", BenchPalette(), 0, {}}, "PALT");
    out.Add({"DGRP", ObjectDrawGroupId, "Object", ObjectDrawGroupBody(), 0, {}}, "DGRP");
}

// Both chunks may share an ID because their types differ. They name BenchPaletteId, so the caller
// has to add that palette, itself or through AddObject.
void AddLargeSprites(ObjectWriter& out) {
    out.Add({"SPR2", LargeSpritesId, "Large sprites", LargeSpr2Body(BenchPaletteId), 0, {}},
            "SPR2");
    out.Add({"SPR#", LargeSpritesId, "Large old sprites", LargeSprSharpBody(BenchPaletteId), 0, {}},
            "SPR#");
}

// The chunks AddLargeSprites writes.
constexpr std::size_t LargeSpriteChunks = 2;

} // namespace

ObjectWriter::ObjectWriter(ObjectFile& file) : file_(file), out_(file.Path()) {}

void ObjectWriter::Add(const testkit::ChunkSpec& chunk, const std::string& name) {
    if (!name.empty()) {
        // Stored before count_ goes up, so it is the chunk's own index, counted from 0. A name
        // used twice keeps the later index.
        file_.Rows[name] = count_;
    }
    out_.Chunk(chunk);
    ++count_;
}

void ObjectWriter::Fillers(std::size_t count, const std::string& name,
                           std::size_t (*bodySize)(std::size_t)) {
    file_.Rows[name] = count_;
    for (std::size_t i = 0; i < count; ++i) {
        // Index and body size follow from the position in the file, not from i, so fillers added
        // after other chunks carry on from there.
        out_.Chunk(FillerChunk(count_, bodySize(count_)));
        ++count_;
    }
}

void ObjectWriter::Close() {
    // Size and Chunks stay 0 until this point, so Close has to come after the last chunk.
    file_.Size = out_.Close();
    file_.Chunks = count_;
}

const ObjectFile& SpriteFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "the sprite file", [](ObjectWriter& out) {
            out.Add({"PALT", BenchPaletteId, "Colours", BenchPalette(), 0, {}}, "PALT");
            AddLargeSprites(out);
            out.Add({"SPR#",
                     LargeSpritesId + 1,
                     "Flat old sprites",
                     LargeSprSharpBody(BenchPaletteId, Paint::Flat),
                     0,
                     {}},
                    "SPR# flat");
        });
    return written;
}

const ObjectFile& StressDrawGroupFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "the 5,000-chunk draw group file", [](ObjectWriter& out) {
            // 5,000 - 14 = 4,986 fillers take rows 0 to 4,985, which puts the palette at row 4,998
            // and the draw group at 4,999.
            out.Fillers(5000 - ObjectChunks, "other");
            AddObject(out);
        });
    return written;
}

const ObjectFile& LargeTableFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "the 100,000-chunk file (about 514 MiB)", [](ObjectWriter& out) {
            out.Fillers(LargeTableChunks - ObjectChunks - LargeSpriteChunks, "other",
                        LargeBodySize);
            AddObject(out);
            AddLargeSprites(out);
        });
    return written;
}

const ObjectFile& ObjectOnlyFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "the object alone", [](ObjectWriter& out) {
            AddObject(out);
            AddLargeSprites(out);
        });
    return written;
}

const ObjectFile& WindowSelectFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "the 1,000-chunk window file", [](ObjectWriter& out) {
            // The string table, the object and the two large sprite chunks: 1 + 14 + 2 = 17. That
            // leaves 983 fillers, and the string table lands at row 983.
            const std::size_t named = 1 + ObjectChunks + 2;
            out.Fillers(1000 - named, "other");
            std::vector<std::string> texts;
            for (int i = 0; i < 200; ++i) {
                texts.push_back("String number " + std::to_string(i));
            }
            out.Add({"STR#", 300, "Strings", testkit::CountedStringTable(texts), 0, {}}, "STR#");
            AddObject(out);
            AddLargeSprites(out);
        });
    return written;
}

} // namespace bench

/*
 * Builds sprite and draw group files that ask for far more work than their size suggests: one long
 * command stream run for many sprites, or lookups whose target sits behind many empty chunks. The
 * body builders make the bytes, and the functions at the end choose and order the chunks. Each of
 * those keeps its file in a function static, so the first call writes it and later calls return
 * the same reference.
 */
#include "BenchHostile.h"

#include "BenchSprites.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"

#include <vector>

namespace bench {

namespace {

constexpr std::uint16_t HostilePaletteId = 7;
// Differs from 7, the ID of the palette the files do hold, so a lookup of 9 finds nothing.
constexpr std::uint16_t MissingPaletteId = 9;
constexpr std::uint32_t HostileSpritesId = 5;
constexpr std::uint32_t HostileDrawGroupId = 1;

testkit::ChunkSpec Palette() {
    return {"PALT", HostilePaletteId, "Colours", BenchPalette(), 0, {}};
}

testkit::ChunkSpec Sprites(testkit::Bytes body) {
    return {"SPR2", HostileSpritesId, "Hostile sprites", std::move(body), 0, {}};
}

// One opened row, a million commands that do nothing, one pixel, the end.
testkit::Bytes LongStream() {
    // The words besides the ones that do nothing: the row, the pixel's two, the end.
    constexpr std::size_t Framing = 4;
    // The loop adds 1,048,576 - 4 = 1,048,572 idle words, so with the four framing words the
    // stream is exactly LongStreamWords long.
    testkit::Spr2Commands stream;
    stream.Row();
    for (std::size_t i = Framing; i < LongStreamWords; ++i) {
        stream.Word(7, 0);
    }
    return stream.ColourOnly({1}).End().Data();
}

// All offsets hold 12 + 4 * 4,096 = 16,396, the first byte after the three leading values and the
// offset table. Decoding each sprite on its own therefore runs 4,096 * 1,048,576 = 4,294,967,296
// words.
testkit::Bytes SharedStreamBody() {
    constexpr std::uint32_t HeaderAt = 12 + 4 * HostileCount;
    testkit::ByteWriter body;
    body.U32LE(1000).U32LE(HostileCount).U32LE(HostilePaletteId);
    for (std::uint32_t i = 0; i < HostileCount; ++i) {
        body.U32LE(HeaderAt);
    }
    body.U16LE(1).U16LE(1).U32LE(0).U16LE(HostilePaletteId).Zeros(6).Raw(LongStream());
    return body.Take();
}

// Headers of 8 words that each open a row or do nothing, so a stream that starts at one runs
// on through the next.
testkit::Bytes OverlappingStreamsBody() {
    // These 4,095 sprites bring no stream of their own, so the next header is met where commands
    // are expected. The last sprite makes the count HostileCount and supplies the real stream.
    std::vector<testkit::Spr2Sprite> sprites(HostileCount - 1,
                                             testkit::Spr2Sprite(1, 1000, HostilePaletteId, {}));
    sprites.emplace_back(1, 1000, HostilePaletteId, LongStream());
    return testkit::Spr2Body(sprites, HostilePaletteId);
}

// Entry i names sprite i, every other one mirrored, all at the origin.
testkit::Bytes ManyEntriesBody() {
    std::vector<testkit::DgrpEntry> entries;
    for (std::uint32_t i = 0; i < HostileCount; ++i) {
        // Odd entries carry the flag 1: sprite 1 is mirrored, sprite 0 is not.
        entries.emplace_back(HostileSpritesId, i, 0, 1, i % 2);
    }
    return testkit::DgrpBody({testkit::DgrpGroup(0, entries)});
}

// One-pixel sprites that name a palette the file lacks, so each tries two lookups.
testkit::Bytes OnePixelSpritesBody() {
    testkit::Spr2Commands stream;
    stream.Row().ColourOnly({1}).End();
    const std::vector<testkit::Spr2Sprite> sprites(
        HostileCount, testkit::Spr2Sprite(1, 1, MissingPaletteId, stream.Data()));
    return testkit::Spr2Body(sprites, HostilePaletteId);
}

void EmptyChunksInto(ObjectWriter& out) {
    for (std::size_t i = 0; i < EmptyChunks; ++i) {
        out.Add(FillerChunk(i, 0));
    }
}

} // namespace

const ObjectFile& SharedStreamSpritesFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "4,096 sprites sharing one stream", [](ObjectWriter& out) {
            out.Add(Palette());
            out.Add(Sprites(SharedStreamBody()), "SPR2");
        });
    return written;
}

const ObjectFile& OverlappingStreamsFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "4,096 sprites with overlapping streams", [](ObjectWriter& out) {
            out.Add(Palette());
            out.Add(Sprites(OverlappingStreamsBody()), "SPR2");
        });
    return written;
}

const ObjectFile& SharedStreamDrawGroupFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "4,096 draw group entries on one stream", [](ObjectWriter& out) {
            out.Add(Palette());
            out.Add(Sprites(SharedStreamBody()));
            out.Add({"DGRP", HostileDrawGroupId, "Many entries", ManyEntriesBody(), 0, {}}, "DGRP");
        });
    return written;
}

// The palette is written last, so a search from the front passes 100,000 empty chunks before it
// finds ID 7 and goes through the whole file in vain for ID 9.
const ObjectFile& ScanningSpritesFile() {
    static ObjectFile file;
    static const ObjectFile& written =
        WriteObjectFile(file, "4,096 sprites behind 100,000 empty chunks", [](ObjectWriter& out) {
            out.Add(Sprites(OnePixelSpritesBody()), "SPR2");
            EmptyChunksInto(out);
            out.Add(Palette());
        });
    return written;
}

const ObjectFile& ScanningDrawGroupFile() {
    static ObjectFile file;
    static const ObjectFile& written = WriteObjectFile(
        file, "4,096 draw group entries behind 100,000 empty chunks", [](ObjectWriter& out) {
            out.Add({"DGRP", HostileDrawGroupId, "Many entries", ManyEntriesBody(), 0, {}}, "DGRP");
            EmptyChunksInto(out);
            out.Add(Sprites(OnePixelSpritesBody()));
            out.Add(Palette());
        });
    return written;
}

} // namespace bench

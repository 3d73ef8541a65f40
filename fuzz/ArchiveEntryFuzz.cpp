// An IFF file inside an archive, opened as the window opens an entry: its summary, its chunk
// table and every lookup its draw groups and sprites make, all through the entry's byte range.
// Everything must come out as it does for the same bytes on their own; nothing before or
// after the entry may be found. An input that is itself an archive has its entries opened;
// any other input becomes the middle entry of an archive whose other entries hold chunks a
// stray lookup would find.

#include "FuzzInput.h"

#include "archive/ArchiveListing.h"
#include "archive/FileKind.h"
#include "drawgroups/DgrpDecoder.h"
#include "graphics/Bitmap.h"
#include "iff/ChunkTable.h"
#include "iff/FileChunkSource.h"
#include "iff/FileSummary.h"
#include "iff/MemoryChunkSource.h"
#include "sprites/Spr2Decoder.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

// Entries of an input archive opened, and decodes per entry: enough to reach every reader,
// few enough to keep each run fast.
constexpr std::size_t MaxEntries = 4;
constexpr std::size_t MaxDecodes = 4;

// A chunk only the decoy entries hold.
constexpr const char* DecoyType = "PALT";
constexpr std::int32_t DecoyId = 0x7FF0;

testkit::Bytes DecoyChunks() {
    const testkit::Bytes body(32, 7);
    return testkit::ChunkBytes(
        {DecoyType, static_cast<std::uint32_t>(DecoyId), "decoy", body, 0, {}});
}

bool SameImage(const std::shared_ptr<TBitmap>& a, const std::shared_ptr<TBitmap>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->Width() == b->Width() && a->Height() == b->Height() &&
           std::equal(a->Pixels().begin(), a->Pixels().end(), b->Pixels().begin(),
                      b->Pixels().end());
}

bool SameRecord(const CIFFType& a, const CIFFType& b) {
    return a.Type == b.Type && a.ResourceId == b.ResourceId && a.Offset == b.Offset &&
           a.DataSize == b.DataSize &&
           std::equal(a.Body().begin(), a.Body().end(), b.Body().begin(), b.Body().end());
}

// The decodes that look up second chunks, through the entry and through the bytes alone.
void CheckDecodes(ChunkSource& entry, ChunkSource& alone, const std::vector<CIFFType>& table) {
    const auto groups = fuzz::ChunksOfType(table, "DGRP");
    for (const CIFFType& chunk : std::span(groups).first(std::min(MaxDecodes, groups.size()))) {
        try {
            const CDGRPChunk inside = DecodeDGRPChunk(entry, chunk);
            const CDGRPChunk outside = DecodeDGRPChunk(alone, chunk);
            if (inside.DrawGroups.size() != outside.DrawGroups.size()) {
                fuzz::Fail("a draw group decodes differently inside the archive");
            }
            for (std::size_t g = 0; g < inside.DrawGroups.size(); ++g) {
                if (!SameImage(inside.DrawGroups[g].Composite, outside.DrawGroups[g].Composite)) {
                    fuzz::Fail("a draw group composes differently inside the archive");
                }
            }
        } catch (const OutOfMemoryError&) {
            // Refused before allocating, the same on both sides.
        }
    }
    const auto sprites = fuzz::ChunksOfType(table, "SPR2");
    for (const CIFFType& chunk : std::span(sprites).first(std::min(MaxDecodes, sprites.size()))) {
        try {
            const CSPR2Chunk inside = DecodeSPR2Chunk(entry, chunk);
            const CSPR2Chunk outside = DecodeSPR2Chunk(alone, chunk);
            if (inside.SpriteCount != outside.SpriteCount ||
                inside.Sprites.size() != outside.Sprites.size()) {
                fuzz::Fail("a sprite chunk decodes differently inside the archive");
            }
            for (std::size_t s = 0; s < inside.Sprites.size(); ++s) {
                if (!SameImage(inside.Sprites[s].ColorImage, outside.Sprites[s].ColorImage)) {
                    fuzz::Fail("a sprite draws differently inside the archive");
                }
            }
        } catch (const OutOfMemoryError&) {
        }
    }
}

// Opens the entry as the window does and checks it against its bytes alone.
void CheckEntry(const FileSpan& span, std::span<const std::uint8_t> bytes) {
    const FileSummary summary = ReadFileSummary(span);
    if (summary.Lines.size() < 6 ||
        summary.Lines[2] != "Size: " + BytesAndKilobytes(static_cast<std::int64_t>(bytes.size()))) {
        fuzz::Fail("the summary does not describe the entry");
    }
    MemoryBytes alone(bytes);
    const auto expected = ReadChunkTable(alone);
    const auto table = ReadChunkTable(span);
    if (table.size() != expected.size() ||
        !std::equal(table.begin(), table.end(), expected.begin(), SameRecord)) {
        fuzz::Fail("the entry's table differs from its bytes'");
    }
    FileSource entry(span);
    MemoryChunkSource memory({bytes.begin(), bytes.end()});
    for (const CIFFType& chunk : std::span(table).first(std::min(MaxDecodes, table.size()))) {
        if (!SameRecord(entry.Find(chunk.Type, chunk.ResourceId),
                        memory.Find(chunk.Type, chunk.ResourceId))) {
            fuzz::Fail("a lookup in the entry finds another chunk");
        }
    }
    if (!SameRecord(entry.Find(DecoyType, DecoyId), memory.Find(DecoyType, DecoyId))) {
        fuzz::Fail("a lookup found a chunk outside the entry");
    }
    CheckDecodes(entry, memory, table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (FileKindOf(input) != FileKind::FarArchive) {
        testkit::FarWriter archive;
        archive.Entry("before.iff", testkit::IffWriter().Trailer(DecoyChunks()).Build())
            .Entry("objects/input.iff", {input.begin(), input.end()})
            .Entry("after.bin", DecoyChunks());
        const std::string& path = fuzz::WriteInputFile(archive.Build());
        CheckEntry(ReadArchiveListing(path).Span(1), input);
        return 0;
    }
    const std::string& path = fuzz::WriteInputFile(input);
    try {
        const ArchiveListing listing = ReadArchiveListing(path);
        std::size_t opened = 0;
        for (std::size_t row = 0; row < listing.Count() && opened < MaxEntries; ++row) {
            if (!listing.Damaged(row)) {
                ++opened;
                CheckEntry(listing.Span(row),
                           input.subspan(static_cast<std::size_t>(listing.Offset(row)),
                                         static_cast<std::size_t>(listing.Size(row))));
            }
        }
    } catch (const ArchiveFormatError&) {
        // Another version or game's archive, or a manifest outside the file.
    }
    return 0;
}

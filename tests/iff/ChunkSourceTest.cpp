/*
 * Holds the different chunk sources to the same answers as a plain scan with FindChunk, which
 * serves as the reference. The second half covers FileChunkIndex, which outlives the single
 * FileLookupSource objects made from it. Each of those stands for one decode, and Passes tells how
 * often the index had to be built. The tests rewrite or remove the file between decodes to see
 * when the index is given up.
 */
#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "iff/ChunkTableSource.h"
#include "iff/FileChunkSource.h"
#include "iff/MemoryChunkSource.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testkit::Bytes;
using testkit::ChunkSpec;
using testkit::IffWriter;

void ExpectSameRecord(const CIFFType& actual, const CIFFType& expected) {
    EXPECT_EQ(actual.Type, expected.Type);
    EXPECT_EQ(actual.Label, expected.Label);
    EXPECT_EQ(actual.Offset, expected.Offset);
    EXPECT_EQ(actual.Size, expected.Size);
    EXPECT_EQ(actual.ResourceId, expected.ResourceId);
    EXPECT_EQ(actual.TypeId, expected.TypeId);
    EXPECT_EQ(actual.DataOffset, expected.DataOffset);
    EXPECT_EQ(actual.DataSize, expected.DataSize);
    // Bodies are compared by content, since each source may hold its own buffer. The assertion
    // ends the helper when just one side has a body, which keeps the dereference below from
    // meeting a null.
    ASSERT_EQ(actual.Data == nullptr, expected.Data == nullptr);
    if (actual.Data) {
        EXPECT_EQ(*actual.Data, *expected.Data);
    }
}

// Duplicates, case, a type cut by a NUL, a chunk whose size ends the scan and chunks behind it.
IffWriter MixedFile() {
    IffWriter file;
    file.Chunk("palt", 10, "lower", Bytes{1});
    file.Chunk(ChunkSpec{"PALT", 10, "first", Bytes{3, 4}, 9, {}});
    file.Chunk("PALT", 10, "second", Bytes{5});
    file.Chunk(std::string("AB\0C", 4), 2, "nul in type", Bytes{6});
    file.Chunk("SPR2", 65535, "top id", Bytes{7, 8, 9});
    file.Chunk(ChunkSpec{"JUNK", 3, "short", {}, 0, 40U});
    file.Chunk("SPR2", 4, "behind", Bytes{1});
    return file;
}

struct Query {
    const char* Type;
    std::int32_t Id;
};
// The types are C strings, so "AB\0C" arrives as "AB", the same text that the stored type is cut
// to. 65546 has 10 in its low 16 bits and must still not find the PALT chunk. SPR2 4 and JUNK 3
// are in the file but out of the scan's reach.
const Query Queries[] = {{"PALT", 10}, {"palt", 10},    {"Palt", 10},        {"AB", 2},
                         {"AB\0C", 2}, {"SPR2", 65535}, {"SPR2", 4},         {"SPR2", -1},
                         {"JUNK", 3},  {"", 0},         {"PALT", 65536 + 10}};

TEST(ChunkSource, MemoryFileAndTableSourcesFindWhatTheScanFinds) {
    const IffWriter file = MixedFile();
    const testkit::TempFile temp;
    file.WriteTo(temp.Path());
    MemoryChunkSource memory(file.Build());
    FileSource onDisk(temp.Path());
    const std::vector<CIFFType> table = ReadChunkTable(temp.Path());
    ChunkTableSource inTable(table);
    for (const Query& query : Queries) {
        SCOPED_TRACE(query.Type + std::string(" ") + std::to_string(query.Id));
        const CIFFType scanned = FindChunk(temp.Path(), query.Type, query.Id);
        ExpectSameRecord(memory.Find(query.Type, query.Id), scanned);
        ExpectSameRecord(onDisk.Find(query.Type, query.Id), scanned);
        ExpectSameRecord(inTable.Find(query.Type, query.Id), scanned);
    }
    // The comparisons only show that the sources agree; this pins the shared answer to the first
    // of the duplicates.
    EXPECT_EQ(FindChunk(temp.Path(), "PALT", 10).Label, "first");
}

TEST(ChunkSource, TheHeadersOnlyTableMatchesTheTableWithoutItsBodies) {
    IffWriter file = MixedFile();
    file.Chunk(ChunkSpec{"SPR2", 5, "cut", Bytes{1, 2}, 0, 76U + 1000U});
    const Bytes bytes = file.Build();
    MemoryBytes view(bytes);
    const auto full = ReadChunkTable(view);
    const auto headers = ReadChunkHeaders(view);
    ASSERT_EQ(headers.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Only the body may differ between the two tables, so it is taken out of the copy and the
        // sizes and offsets still have to match.
        CIFFType bodiless = full[i];
        bodiless.Data = nullptr;
        ExpectSameRecord(headers[i], bodiless);
    }
}

class FileLookups : public ::testing::Test {
protected:
    void Write(const IffWriter& file) { file.WriteTo(temp.Path()); }
    // Gives the file back the modification time it had, as a quick rewrite might.
    void KeepTime(const std::filesystem::file_time_type& time) {
        std::filesystem::last_write_time(temp.Path(), time);
    }
    // Declared before the index because members are initialised in this order and the index takes
    // its path.
    testkit::TempFile temp;
    FileChunkIndex index{temp.Path()};
};

TEST_F(FileLookups, OneIndexServesEveryDecodeWhileTheFileIsUnchanged) {
    Write(IffWriter().Chunk("PALT", 1, "a", Bytes{1}).Chunk("SPR2", 2, "b", Bytes{2}));
    for (int decode = 0; decode < 3; ++decode) {
        FileLookupSource lookups(index);
        EXPECT_EQ(lookups.Find("SPR2", 2).Label, "b");
        EXPECT_EQ(lookups.Find("PALT", 1).Label, "a");
        // Type and ID must match in the same chunk. Such a miss in an unchanged file doesn't cause
        // another pass either, as the count below shows.
        EXPECT_EQ(lookups.Find("PALT", 2).Type, "");
    }
    EXPECT_EQ(index.Passes(), 1);
}

TEST_F(FileLookups, AChunkIsReadOnceADecodeAndAgainInTheNext) {
    Write(IffWriter().Chunk("PALT", 1, "a", Bytes{1, 2, 3}));
    FileLookupSource first(index);
    const CIFFType once = first.Find("PALT", 1);
    EXPECT_EQ(first.Find("PALT", 1).Data, once.Data);
    FileLookupSource second(index);
    // The first record still holds its body, so that memory can't have been reused and a different
    // address proves a new read.
    EXPECT_NE(second.Find("PALT", 1).Data, once.Data);
}

TEST_F(FileLookups, ADifferentSizeOrTimeMakesANewIndex) {
    Write(IffWriter().Chunk("PALT", 1, "old", Bytes{1}));
    EXPECT_EQ(FileLookupSource(index).Find("PALT", 1).Label, "old");
    // The 100-byte body in front makes the file longer and moves PALT, so the change shows in the
    // size even if both writes get the same time.
    Write(IffWriter().Chunk("SPR2", 9, "pad", Bytes(100)).Chunk("PALT", 1, "new", Bytes{1}));
    EXPECT_EQ(FileLookupSource(index).Find("PALT", 1).Label, "new");
    EXPECT_EQ(index.Passes(), 2);
}

TEST_F(FileLookups, AHeaderThatNoLongerMatchesMakesANewIndex) {
    // Same size and time, chunks swapped: the index points at the wrong header.
    Write(IffWriter().Chunk("PALT", 1, "a", Bytes{1}).Chunk("SPR2", 2, "b", Bytes{2}));
    // Taken before the rewrite, so that KeepTime can hide it from a check of size and time.
    const auto time = std::filesystem::last_write_time(temp.Path());
    EXPECT_EQ(FileLookupSource(index).Find("SPR2", 2).Label, "b");
    Write(IffWriter().Chunk("SPR2", 2, "B", Bytes{2}).Chunk("PALT", 1, "A", Bytes{1}));
    KeepTime(time);
    FileLookupSource lookups(index);
    // Both chunks are 77 bytes long, so after the swap the old place of SPR2 holds a valid header
    // of the wrong type. Only comparing that header with the index reveals the change.
    EXPECT_EQ(lookups.Find("SPR2", 2).Label, "B");
    EXPECT_EQ(lookups.Find("PALT", 1).Label, "A");
    // One rebuild serves both lookups: the first finds the mismatch and the second already uses
    // the new index.
    EXPECT_EQ(index.Passes(), 2);
}

TEST_F(FileLookups, AVanishedFileFindsNothing) {
    Write(IffWriter().Chunk("PALT", 1, "a", Bytes{1}));
    EXPECT_EQ(FileLookupSource(index).Find("PALT", 1).Label, "a");
    std::filesystem::remove(temp.Path());
    // The index still knows where the chunk was, but an answer needs the file itself.
    EXPECT_EQ(FileLookupSource(index).Find("PALT", 1).Type, "");
}

} // namespace

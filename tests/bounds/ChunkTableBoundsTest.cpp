#include "AllocationTracker.h"
#include "HostileFile.h"

#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/Limits.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using bounds::HostileFile;
using bounds::ReadOverhead;

// A chunk that claims 2 GB in a file of a few hundred bytes, a map offset far outside it.
testkit::IffWriter ClaimsTwoGigabytes() {
    testkit::ChunkSpec chunk;
    chunk.Type = "BMP_";
    chunk.Id = 1;
    chunk.Body = testkit::Bytes(200, 0x42);
    chunk.SizeField = 0x7FFFFFF0U;
    testkit::IffWriter file;
    file.MapOffset(0x7FFFFFF0U).Chunk("PALT", 2, "small").Chunk(chunk);
    return file;
}

TEST(ChunkTableBoundsTest, AChunkClaimingTwoGigabytesLoadsOnlyTheBytesPresent) {
    const HostileFile file(ClaimsTwoGigabytes());
    const bounds::PeakScope scope;
    const auto table = ReadChunkTable(file.Path());
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[1].Body().size(), 200U);
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

TEST(ChunkTableBoundsTest, TheLookupAndTheSummaryStayWithinTheFileToo) {
    const HostileFile file(ClaimsTwoGigabytes());
    const bounds::PeakScope scope;
    EXPECT_EQ(FindChunk(file.Path(), "BMP_", 1).Body().size(), 200U);
    EXPECT_EQ(FindChunk(file.Path(), "BMP_", 9).Offset, -1);
    const FileSummary summary = ReadFileSummary(file.Path());
    EXPECT_TRUE(summary.Accepted);
    EXPECT_LT(scope.Peak(), file.Size() + ReadOverhead);
}

// One chunk past the limit, every one of them empty: a file of 80 MB whose records would
// otherwise take several times its size.
TEST(ChunkTableBoundsTest, ReadingStopsAfterMaxChunksChunks) {
    const auto chunk = [](const char* type, std::uint32_t id) {
        testkit::ByteWriter header;
        header.Fixed(type, 4).U32BE(ChunkHeaderSize).U16BE(id).U16BE(0).Zeros(64);
        return header.Take();
    };
    testkit::Bytes bytes = testkit::IffWriter().Build();
    const testkit::Bytes empty = chunk("EMPT", 1);
    for (std::int64_t i = 0; i + 1 < MaxChunks; ++i) {
        bytes.insert(bytes.end(), empty.begin(), empty.end());
    }
    for (const auto& last : {chunk("EDGE", 2), chunk("PAST", 3)}) {
        bytes.insert(bytes.end(), last.begin(), last.end());
    }
    const testkit::TempFile file;
    testkit::WriteFile(file.Path(), bytes);

    const bounds::PeakScope scope;
    const auto table = ReadChunkTable(file.Path());
    ASSERT_EQ(static_cast<std::int64_t>(table.size()), MaxChunks);
    EXPECT_EQ(table.back().Type, "EDGE");
    const auto perRecord = static_cast<std::int64_t>(3 * sizeof(CIFFType) + 64);
    EXPECT_LT(scope.Peak(), MaxChunks * perRecord + ReadOverhead);
    // The lookup scans the same chunks the table holds.
    EXPECT_EQ(FindChunk(file.Path(), "EDGE", 2).Type, "EDGE");
    EXPECT_EQ(FindChunk(file.Path(), "PAST", 3).Offset, -1);
}

} // namespace

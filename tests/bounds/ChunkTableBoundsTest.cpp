#include "AllocationTracker.h"
#include "HostileFile.h"

#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"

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

} // namespace

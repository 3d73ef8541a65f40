/*
 * Looks chunks up by type and ID with FindChunk, on files that IffWriter builds chunk by chunk.
 * The fixture writes the file first and then searches it by path. A failed search is recognised by
 * a record of fixed values, not by an exception.
 */
#include "iff/ChunkLookup.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::ChunkSpec;
using testkit::IffWriter;

class ChunkLookup : public ::testing::Test {
protected:
    void Write(const IffWriter& file) { file.WriteTo(temp.Path()); }
    CIFFType Find(const std::string& type, std::int32_t id) {
        return FindChunk(temp.Path(), type, id);
    }
    testkit::TempFile temp;
};

void ExpectNotFound(const CIFFType& chunk) {
    EXPECT_EQ(chunk.Type, "");
    EXPECT_EQ(chunk.Label, "");
    EXPECT_EQ(chunk.Offset, -1);
    EXPECT_EQ(chunk.Size, -1);
    EXPECT_EQ(chunk.ResourceId, -1);
    EXPECT_EQ(chunk.TypeId, -1);
    EXPECT_EQ(chunk.DataOffset, -1);
    EXPECT_EQ(chunk.DataSize, -1);
    EXPECT_EQ(chunk.Data, nullptr);
}

// The near misses come first: one differs in case, the other in ID. The later duplicate shows that
// the search stops at the first match.
TEST_F(ChunkLookup, FindsTheFirstExactMatchWithItsBody) {
    IffWriter file;
    file.Chunk("palt", 10, "lower", Bytes{1});
    file.Chunk("PALT", 11, "other id", Bytes{2});
    file.Chunk(ChunkSpec{"PALT", 10, "first", Bytes{3, 4}, 9, {}});
    file.Chunk("PALT", 10, "second", Bytes{5});
    Write(file);
    const CIFFType found = Find("PALT", 10);
    EXPECT_EQ(found.Type, "PALT");
    EXPECT_EQ(found.Label, "first");
    EXPECT_EQ(found.TypeId, 9);
    EXPECT_EQ(found.Offset, static_cast<std::int32_t>(file.OffsetOf(2)));
    // A chunk's header takes 76 bytes, and the body follows directly.
    EXPECT_EQ(found.DataOffset, found.Offset + 76);
    EXPECT_EQ(found.DataSize, 2);
    EXPECT_EQ(*found.Data, (Bytes{3, 4}));
    EXPECT_EQ(Find("palt", 10).Label, "lower");
}

TEST_F(ChunkLookup, ReturnsTheNotFoundRecordWhenNothingMatches) {
    IffWriter file;
    file.Chunk("SPR2", 1, "a", Bytes{1});
    // A declared size of 40 can't even hold the header, so the place of the next chunk is unknown
    // and the scan stops there.
    file.Chunk(ChunkSpec{"JUNK", 2, "short", {}, 0, 40U}); // ends the scan
    file.Chunk("SPR2", 3, "behind", Bytes{1});
    Write(file);
    ExpectNotFound(Find("SPR2", 3));
    // Cut to 16 bits, 65537 would become 1 and wrongly find chunk "a".
    ExpectNotFound(Find("SPR2", 65536 + 1)); // IDs are 16-bit
    ExpectNotFound(Find("SPR2", -1));
    ExpectNotFound(Find("", 1));
    EXPECT_EQ(Find("SPR2", 1).Label, "a");
}

TEST_F(ChunkLookup, AVanishedFileFindsNothing) {
    ExpectNotFound(FindChunk("/nonexistent/chunkscope/gone.iff", "PALT", 1));
}

TEST_F(ChunkLookup, AMatchRunningPastTheEndKeepsTheBytesPresent) {
    IffWriter file;
    file.Chunk(ChunkSpec{"SPR2", 4, "cut", Bytes{1, 2}, 0, 76U + 1000U});
    Write(file);
    const CIFFType found = Find("SPR2", 4);
    // Size keeps what the header declares, while DataSize counts the bytes really read.
    EXPECT_EQ(found.Size, 1076);
    EXPECT_EQ(found.DataSize, 2);
}

} // namespace

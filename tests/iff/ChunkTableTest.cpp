/*
 * Checks ReadChunkTable on files built in memory and written to a temporary path. Sound files must
 * give their chunks in file order with all fields filled in. Damaged ones must give the chunks up
 * to the point where the next header can't be used, without an error being thrown.
 */
#include "iff/ChunkTable.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::ChunkSpec;
using testkit::IffWriter;

// The result is used after the temporary file object is gone, so the table must hold the bodies
// itself.
std::vector<CIFFType> ReadBytes(const Bytes& file) {
    testkit::TempFile temp;
    testkit::WriteFile(temp.Path(), file);
    return ReadChunkTable(temp.Path());
}

TEST(ChunkTable, ReadsEveryFieldOfEveryChunkInOrder) {
    IffWriter file;
    file.Chunk(ChunkSpec{"SPR2", 128, "Main", Bytes{1, 2, 3}, 7, {}});
    // A label of 64 characters fills its field and leaves no room for a NUL.
    file.Chunk("STR#", 128, std::string(64, 'L'), Bytes(10, 9));
    file.Chunk("SPR2", 128, "Main", Bytes{4}); // duplicates are kept, in file order
    const auto table = ReadBytes(file.Build());
    ASSERT_EQ(table.size(), 3U);
    const CIFFType& first = table[0];
    EXPECT_EQ(first.Type, "SPR2");
    EXPECT_EQ(first.Offset, 64);
    // The size counts the header too: 76 + 3 = 79. The file's own header takes 64 bytes, so this
    // body starts at 64 + 76 = 140 and the next chunk at 64 + 79 = 143.
    EXPECT_EQ(first.Size, 79);
    EXPECT_EQ(first.ResourceId, 128);
    EXPECT_EQ(first.TypeId, 7);
    EXPECT_EQ(first.Label, "Main");
    EXPECT_EQ(first.DataOffset, 140);
    EXPECT_EQ(first.DataSize, 3);
    EXPECT_EQ(*first.Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(table[1].Offset, 64 + 79);
    EXPECT_EQ(table[1].Label.size(), 64U);
    EXPECT_EQ(*table[2].Data, Bytes{4});
}

TEST(ChunkTable, CopiesShareTheBody) {
    IffWriter file;
    file.Chunk("PALT", 1, "p", Bytes(20, 1));
    const auto table = ReadBytes(file.Build());
    ASSERT_EQ(table.size(), 1U);
    const CIFFType copy = table[0];
    // Equal addresses show that copying a record doesn't copy its bytes, however large the body.
    EXPECT_EQ(copy.Data.get(), table[0].Data.get());
}

struct EndCase {
    const char* name;
    Bytes trailer;
    // The size declared by a second chunk; when empty, no second chunk is written and the trailer
    // follows the first directly.
    std::optional<std::uint32_t> secondSize;
    std::size_t expected;
};

// The first chunk is always sound; what follows it decides where the table ends.
TEST(ChunkTable, EndsWhereTheFileStopsMakingSense) {
    // 76 is the smallest size that works: it means an empty body, and the table goes on to the
    // third chunk. With 75 it ends after the first. The 80 zero bytes are enough for a whole
    // header, so it is the zero size that ends the table there and not a lack of bytes.
    const std::vector<EndCase> cases = {
        {"trailing zero size", Bytes(80, 0), {}, 1},
        {"negative size", {}, 0x80000000U, 1},
        {"size 1", {}, 1, 1},
        {"size 75", {}, 75, 1},
        {"size exactly 76", {}, 76, 3},
        {"header cut short", Bytes{'S', 'P', 'R', '2', 0, 0, 0, 90, 0, 1}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IffWriter file;
        file.Chunk("AAAA", 1, "one", Bytes(4, 1));
        if (c.secondSize) {
            file.Chunk(ChunkSpec{"BBBB", 2, "two", {}, 0, c.secondSize});
            file.Chunk("CCCC", 3, "three", Bytes(2, 3));
        }
        file.Trailer(c.trailer);
        const auto table = ReadBytes(file.Build());
        ASSERT_EQ(table.size(), c.expected);
        if (c.expected == 3) {
            EXPECT_EQ(table[1].DataSize, 0);
            // An empty body is still a buffer, not a null pointer, unlike in the record for a
            // chunk that wasn't found.
            EXPECT_EQ(table[1].Data->size(), 0U);
            EXPECT_EQ(table[2].Type, "CCCC");
        }
    }
}

TEST(ChunkTable, EmptyForAHeaderOnlyOrMissingFile) {
    EXPECT_TRUE(ReadBytes(IffWriter().Build()).empty());
    EXPECT_TRUE(ReadChunkTable("/nonexistent/chunkscope/file.iff").empty());
}

TEST(ChunkTable, BodyPastTheEndKeepsOnlyTheBytesPresent) {
    // A 2 GB size on a tiny file: nothing large is allocated, every byte shown was read.
    IffWriter file;
    // The chunk starts at 64, and 64 + 0x7FFFFFF0 is more than a signed 32-bit integer holds, so
    // its end has to be worked out in a wider type.
    file.Chunk(ChunkSpec{"BIG!", 5, "big", Bytes{7, 8, 9}, 0, 0x7FFFFFF0U});
    const auto table = ReadBytes(file.Build());
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(table[0].Size, 0x7FFFFFF0);
    EXPECT_EQ(table[0].DataSize, 3);
    EXPECT_EQ(*table[0].Data, (Bytes{7, 8, 9}));
}

} // namespace

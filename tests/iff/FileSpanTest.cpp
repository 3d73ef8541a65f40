/*
 * Checks that reading a byte range of a larger file gives the same results as reading that range
 * extracted to a file of its own. The fixture builds one IFF image and writes it twice: at offset
 * 100 of a container, between two foreign PALT chunks, and alone. The tests then run the summary,
 * the chunk table and the lookup on the range, so offsets have to be counted from the start of the
 * range and not of the container.
 */
#include "iff/ChunkTable.h"
#include "iff/FileChunkSource.h"
#include "iff/FileSummary.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// An IFF file with a resource map, as the bytes [100, 100 + size) of a larger file whose
// bytes before and after are chunks of their own: a reader that strays outside the range
// finds them.
class FileSpanTest : public ::testing::Test {
protected:
    FileSpanTest() {
        file.Chunk("rsmp", 0, "map", testkit::ResourceMapBody(2))
            .Chunk("PALT", 7, "inside", Bytes(20, 1))
            .Chunk("STR#", 128, "names", Bytes{0xFD, 0xFF, 0, 0})
            .MapAtChunk(0);
        const Bytes inner = file.Build();
        const Bytes before = testkit::ChunkBytes({"PALT", 9, "before", Bytes(20, 2), 0, {}});
        // Zero padding makes the chunk before the range end exactly at byte 100: with a 76-byte
        // chunk header and 20 data bytes it is 96 bytes long, so 4 zeros go first. The subtraction
        // is unsigned, so that chunk must not grow past 100 bytes.
        Bytes container(100 - before.size(), 0);
        container.insert(container.end(), before.begin(), before.end());
        container.insert(container.end(), inner.begin(), inner.end());
        const Bytes after = testkit::ChunkBytes({"PALT", 8, "after", Bytes(20, 3), 0, {}});
        container.insert(container.end(), after.begin(), after.end());
        testkit::WriteFile(outer.Path(), container);
        file.WriteTo(extracted.Path());
        span = {outer.Path(), 100, static_cast<std::int64_t>(inner.size()), "sub/inner.iff"};
    }

    IffWriter file;
    testkit::TempFile outer{".far"};
    testkit::TempFile extracted;
    FileSpan span;
};

TEST_F(FileSpanTest, TheSummaryIsTheExtractedFilesButForItsName) {
    const FileSummary inside = ReadFileSummary(span);
    const FileSummary alone = ReadFileSummary(extracted.Path());
    ASSERT_TRUE(inside.Accepted);
    ASSERT_EQ(inside.Lines.size(), alone.Lines.size());
    EXPECT_EQ(inside.Lines[1], "File Name: " + outer.Path() + "/sub/inner.iff");
    for (std::size_t i = 0; i < alone.Lines.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(inside.Lines[i], alone.Lines[i]) << "line " << i;
        }
    }
    // Agreement alone would not show that both are right, so the size and the map offset are also
    // checked against values the test knows.
    EXPECT_EQ(alone.Lines[2], "Size: " + BytesAndKilobytes(span.Length));
    EXPECT_EQ(alone.Lines[10], "Offset: " + std::to_string(file.OffsetOf(0)));
}

TEST_F(FileSpanTest, TheChunkTableHasTheExtractedFilesOffsetsAndNothingOutside) {
    const auto inside = ReadChunkTable(span);
    const auto alone = ReadChunkTable(extracted.Path());
    ASSERT_EQ(inside.size(), 3U);
    ASSERT_EQ(inside.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(inside[i].Offset, alone[i].Offset);
        EXPECT_EQ(inside[i].Type, alone[i].Type);
        EXPECT_EQ(inside[i].DataSize, alone[i].DataSize);
        EXPECT_EQ(std::vector(inside[i].Body().begin(), inside[i].Body().end()),
                  std::vector(alone[i].Body().begin(), alone[i].Body().end()));
    }
    EXPECT_EQ(ReadChunkHeaders(span).size(), 3U);
}

TEST_F(FileSpanTest, LookupsStayInsideTheRange) {
    FileSource source(span);
    EXPECT_EQ(source.Find("PALT", 7).Label, "inside");
    EXPECT_EQ(source.Find("PALT", 8).Type, "") << "the chunk after the range";
    EXPECT_EQ(source.Find("PALT", 9).Type, "") << "the chunk before the range";
}

TEST_F(FileSpanTest, ARangeCutShortByTheFileReadsTheBytesPresent) {
    // The container holds just the 96-byte chunk after the range, so 1000 more bytes run past its
    // end. The size then counts from byte 100 to the real end, that chunk included.
    span.Length += 1000;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(outer.Path()));
    EXPECT_EQ(ReadFileSummary(span).Lines[2], "Size: " + BytesAndKilobytes(size - 100));
    FileSpan missing = span;
    missing.Path += ".gone";
    EXPECT_THROW(
        {
            try {
                ReadFileSummary(missing);
            } catch (const FileOpenError& error) {
                EXPECT_NE(std::string(error.what()).find(missing.Name()), std::string::npos);
                // Rethrown so that EXPECT_THROW still sees the exception after its text was
                // checked.
                throw;
            }
        },
        FileOpenError);
}

} // namespace

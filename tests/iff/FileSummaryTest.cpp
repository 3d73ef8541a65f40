/*
 * Pins down the text lines that ReadFileSummary produces. Tests build the bytes in memory, the
 * fixture writes them to one temporary file and reads that back, and the lines are compared. Head
 * supplies the six lines that come before the header text; a rejected file ends there, while an
 * accepted one goes on with two header lines and either a resource map or a note that there is
 * none. Tests that index into Lines rely on this fixed order: size at 2, version at 3, map fields
 * from 10 to 18.
 */
#include "iff/FileSummary.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::ByteWriter;
using testkit::IffWriter;
using Lines = std::vector<std::string>;

class Summary : public ::testing::Test {
protected:
    FileSummary Read(const Bytes& bytes) {
        // Every call overwrites the same temporary file, so Head can name the path without being
        // told which bytes were read.
        testkit::WriteFile(temp.Path(), bytes);
        return ReadFileSummary(temp.Path());
    }
    // The first lines, with the size line as written out by each test.
    Lines Head(const std::string& sizeLine, const std::string& version) const {
        return {"--File--",  "File Name: " + temp.Path(), sizeLine, "IFF Version: " + version, "",
                "--Header--"};
    }
    testkit::TempFile temp;
};

// A resource map body: 8 bytes, inverted type, 4 bytes, the little-endian type count.
Bytes MapBody() {
    ByteWriter body;
    // The count 0xFFFFFFFE reads as -2 when taken as signed, which fixes the signedness of the
    // last summary line. The fields add up to 8 + 4 + 4 + 4 = 20 bytes.
    body.Fixed("unknown1", 8).Text("pamr").Fixed("u2", 4).U32LE(0xFFFFFFFE);
    return body.Take();
}

TEST_F(Summary, ShowsTheHeaderAndTheResourceMap) {
    IffWriter file;
    file.Chunk("STR#", 1, "strings", Bytes(4, 'x'));
    // A label of 64 characters fills its whole field (76 header bytes less 12 for type, size and
    // ID), so it has to be read without a terminator. The ID line must show 0x1234 alone, which is
    // 4660; 0xABCD must not reach it.
    file.Chunk(testkit::ChunkSpec{"rsmp", 0x1234, std::string(64, 'M'), MapBody(), 0xABCD, {}});
    file.MapAtChunk(1);
    const Bytes bytes = file.Build();
    const FileSummary summary = Read(bytes);
    ASSERT_TRUE(summary.Accepted);
    // The header, STR# (76 + 4 bytes) and rsmp (76 + 20 bytes).
    Lines expected = Head("Size: 240 bytes (0 Kb)", "2.5");
    const Lines rest = {"Header 1: IFF FILE 2.5:TYPE FOLLOWED BY SIZE",
                        "Header 2: CHUNKSCOPE TEST DATA",
                        "",
                        "--Resource Map--",
                        "Offset: " + std::to_string(file.OffsetOf(1)),
                        "Type: rsmp",
                        "Size: " + std::to_string(76 + MapBody().size()),
                        "ID: 4660", // the first two bytes of the 4-byte field
                        "Label: " + std::string(64, 'M'),
                        "Unknown 1: unknown1",
                        "Inverted Type: pamr (=rmap)",
                        "Unknown 2: u2",
                        "Amount of Types: -2"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(summary.Lines, expected);
}

TEST_F(Summary, TheMarkerMeansNoResourceMap) {
    const Bytes bytes = IffWriter().SecondHeader("second").Build();
    const FileSummary summary = Read(bytes);
    ASSERT_TRUE(summary.Accepted);
    ASSERT_EQ(summary.Lines.size(), 10U);
    // The test supplied just "second", so 996 comes from bytes the writer puts behind it, and the
    // summary shows them as part of the second header.
    EXPECT_EQ(summary.Lines[7], "Header 2: second996");
    EXPECT_EQ(summary.Lines[8], "");
    EXPECT_EQ(summary.Lines[9], "--Resource Map Not available--");
}

// Saved houses: bytes 60-63 hold the end of the second header, never a map offset.
TEST_F(Summary, AnIff20FileHasItsSecondHeaderAndNoResourceMap) {
    const Bytes bytes = IffWriter().Version20().Chunk("HOUS", 128, "house", Bytes(8, 1)).Build();
    // Guards the test's own premise: there is text, not zeros, where a map offset would sit.
    ASSERT_EQ(bytes[60], '9');
    const FileSummary summary = Read(bytes);
    ASSERT_TRUE(summary.Accepted);
    // The header and one chunk of 76 + 8 bytes.
    Lines expected = Head("Size: 148 bytes (0 Kb)", "2.0");
    const Lines rest = {"Header 1: IFF FILE 2.0:TYPE FOLLOWED BY SIZE",
                        "Header 2: JAMIE DOORNBOS & MAXIS 1996", "",
                        "--Resource Map Not available--"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(summary.Lines, expected);
}

TEST_F(Summary, RejectsASignatureThatDiffersInAnyByte) {
    for (const char* signature :
         {"IFF FILE 2.5:TYPE FOLLOWED BY SIZe", "iff file 2.5:type followed by size", "IFF",
          "IFF FILE 2.4:TYPE FOLLOWED BY SIZE", "IFF FILE 1.0:TYPE FOLLOWED BY SIZE"}) {
        SCOPED_TRACE(signature);
        const Bytes bytes = IffWriter().Signature(signature).Build();
        const FileSummary summary = Read(bytes);
        EXPECT_FALSE(summary.Accepted);
        const std::string text = signature;
        // The version is cut from offset 9, behind the nine characters of "IFF FILE ", even when
        // the signature is rejected: a file marked 2.4 still shows 2.4. The three-letter signature
        // ends before that offset and gives an empty version.
        EXPECT_EQ(summary.Lines,
                  Head("Size: 64 bytes (0 Kb)", text.size() > 9 ? text.substr(9, 3) : ""));
    }
}

TEST_F(Summary, SizeLineRoundsKilobytesDown) {
    const struct {
        std::size_t Size;
        const char* Line;
    } cases[] = {{1023, "Size: 1023 bytes (0 Kb)"},
                 {1024, "Size: 1024 bytes (1 Kb)"},
                 {2047, "Size: 2047 bytes (1 Kb)"},
                 {2048, "Size: 2048 bytes (2 Kb)"}};
    for (const auto& c : cases) {
        Bytes bytes = IffWriter().Build();
        // Zeros pad the 64-byte file to the wanted size. 2047 is one byte short of two kilobytes
        // and still has to show 1 Kb.
        bytes.resize(c.Size, 0);
        EXPECT_EQ(Read(bytes).Lines[2], c.Line);
    }
}

TEST_F(Summary, ShowsOnlyBytesThatArePresent) {
    // A 20-byte file: a version of three bytes, no signature.
    Bytes tiny(IffWriter().Build());
    // Eleven bytes reach up to offset 10, so of the version at offsets 9 to 11 just "2." is there
    // to show.
    tiny.resize(11);
    EXPECT_EQ(Read(tiny).Lines[3], "IFF Version: 2.");

    // Map offsets outside the file or inside its header: every map line is left blank.
    for (const std::uint32_t offset : {0U, 63U, 0xFFFFFFFFU, 5000U}) {
        SCOPED_TRACE(offset);
        const FileSummary summary = Read(IffWriter().MapOffset(offset).Build());
        ASSERT_EQ(summary.Lines.size(), 19U);
        // The offset line still shows the stored value, as a signed number: 0xFFFFFFFF appears as
        // -1.
        EXPECT_EQ(summary.Lines[10],
                  "Offset: " + std::to_string(static_cast<std::int32_t>(offset)));
        EXPECT_EQ(summary.Lines[11], "Type: ");
        EXPECT_EQ(summary.Lines[12], "Size: ");
        EXPECT_EQ(summary.Lines[16], "Inverted Type:  (=)");
        EXPECT_EQ(summary.Lines[18], "Amount of Types: ");
    }

    // A map cut short inside its label: the label shows what is there, later fields nothing.
    IffWriter cut;
    cut.MapOffset(64);
    Bytes bytes = cut.Build();
    ByteWriter map;
    // These 15 bytes land at offset 64, right behind the bare header. The map claims 200 bytes,
    // and that number is shown as stored although far fewer follow.
    map.Text("rsmp").U32BE(200).U16BE(3).U16BE(0).Text("abc");
    bytes.insert(bytes.end(), map.Data().begin(), map.Data().end());
    const FileSummary summary = Read(bytes);
    EXPECT_EQ(summary.Lines[11], "Type: rsmp");
    EXPECT_EQ(summary.Lines[12], "Size: 200");
    EXPECT_EQ(summary.Lines[13], "ID: 3");
    EXPECT_EQ(summary.Lines[14], "Label: abc");
    EXPECT_EQ(summary.Lines[15], "Unknown 1: ");
    EXPECT_EQ(summary.Lines[18], "Amount of Types: ");
}

TEST_F(Summary, AFileThatCannotBeOpenedNamesFileAndReason) {
    try {
        (void)ReadFileSummary("/nonexistent/chunkscope/x.iff");
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("/nonexistent/chunkscope/x.iff"), std::string::npos);
        // The reason is the system's own text for a missing file.
        EXPECT_NE(text.find("No such file or directory"), std::string::npos);
    }
}

TEST(ReverseText, ReversesCharacters) {
    EXPECT_EQ(ReverseText("pamr"), "rmap");
    EXPECT_EQ(ReverseText(""), "");
}

} // namespace

/*
 * Tests how a PALT chunk becomes a table of 256 colours and how a palette is picked from a file by
 * a list of candidate IDs. The table tests build a chunk in memory and change single bytes of it.
 * The lookup tests write a file whose chunks differ in type, letter case and ID, and tell by the
 * label which one was found.
 */
#include "sprites/Palette.h"

#include "iff/FileChunkSource.h"

#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testkit::Bytes;
using testkit::PaltBody;

CIFFType PaltChunk(Bytes body) {
    return testkit::BodyRecord("PALT", std::move(body));
}

TEST(ReadPaletteTable, ReadsRedGreenBlueFromOffset16IntoTheLowThreeBytes) {
    Bytes body = PaltBody({RGB(1, 2, 3)});
    for (std::size_t i = 0; i < 16; ++i) {
        body[i] = 0xEE; // the header has no effect
    }
    // Entry 7 starts at 16 + 21 = 37. Red comes first in the body and ends up in the lowest byte,
    // so 10 20 30 reads as 0x00302010.
    body[16 + 3 * 7] = 0x10;
    body[16 + 3 * 7 + 1] = 0x20;
    body[16 + 3 * 7 + 2] = 0x30;
    body[16 + 3 * 255 + 2] = 0x99;
    body.insert(body.end(), {0xAB, 0xCD, 0xEF}); // past entry 255: ignored
    const PaletteTable table = ReadPaletteTable(PaltChunk(body));
    EXPECT_EQ(table[0], 0x00030201U);
    EXPECT_EQ(table[7], 0x00302010U);
    EXPECT_EQ(table[255], 0x00990000U);
    EXPECT_EQ(table[1], clBlack);
}

TEST(ReadPaletteTable, EntriesAShortBodyDoesNotHoldAreBlack) {
    const std::vector<TColor> colours{RGB(9, 9, 9), RGB(8, 8, 8), RGB(7, 7, 7)};
    Bytes body = PaltBody(colours, 3);
    // Red and green of entry 2 are still there, yet the entry must read as black and not as RGB(7,
    // 7, 0).
    body.pop_back(); // entry 2 is cut short
    const PaletteTable table = ReadPaletteTable(PaltChunk(body));
    EXPECT_EQ(table[0], RGB(9, 9, 9));
    EXPECT_EQ(table[1], RGB(8, 8, 8));
    EXPECT_EQ(table[2], clBlack);
    EXPECT_EQ(table[255], clBlack);
    // Entry 0 needs 19 bytes, so none of these sizes holds it whole; the 0xFF filling would show
    // if a part were used.
    for (const Bytes& tiny : {Bytes{}, Bytes(16, 0xFF), Bytes(18, 0xFF)}) {
        const PaletteTable empty = ReadPaletteTable(PaltChunk(tiny));
        EXPECT_EQ(empty, PaletteTable{}) << tiny.size() << " bytes";
    }
    EXPECT_EQ(ReadPaletteTable(CIFFType{}), PaletteTable{});
}

class ResolvePaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::IffWriter file;
        file.Chunk("palt", 5, "lower case", PaltBody({RGB(1, 0, 0)}));
        file.Chunk("PALT", 10, "first 10", PaltBody({RGB(10, 0, 0)}));
        file.Chunk("PALT", 20, "twenty", PaltBody({RGB(20, 0, 0)}));
        // The same ID a second time: the first chunk in the file must win.
        file.Chunk("PALT", 10, "second 10", PaltBody({RGB(11, 0, 0)}));
        file.Chunk("SPR2", 30, "not a palette", PaltBody({}));
        file.Chunk("PALT", 65535, "top", PaltBody({}));
        file.WriteTo(temp.Path());
    }

    // The label of the chunk found, or "none".
    std::string Resolve(std::vector<std::int64_t> candidates) const {
        const auto found = ResolvePalette(temp.Path(), candidates);
        if (!found) {
            return "none";
        }
        EXPECT_EQ(found->Id, found->Chunk.ResourceId);
        return found->Chunk.Label;
    }

    testkit::TempFile temp;
};

TEST_F(ResolvePaletteTest, TakesTheFirstCandidateThatNamesAPaltChunk) {
    EXPECT_EQ(Resolve({20, 10}), "twenty");
    EXPECT_EQ(Resolve({7, 10, 20}), "first 10");
    EXPECT_EQ(Resolve({30, 5, 20}), "twenty") << "other types and lower case do not count";
    EXPECT_EQ(Resolve({65535}), "top");
    // IDs are compared without being cut down: in 16 bits 65546 would become 10 and -1 would
    // become 65535, and in 32 bits the third would become 20, all of which are in the file.
    EXPECT_EQ(Resolve({65536 + 10, -1, 4294967295 + 1 + 20, 1}), "none");
    EXPECT_EQ(Resolve({}), "none");
    const auto found = ResolvePalette(temp.Path(), std::array<std::int64_t, 2>{7, 10});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Id, 10);
    EXPECT_EQ(ReadPaletteTable(found->Chunk)[0], RGB(10, 0, 0));
}

TEST(ResolvePalette, FindsNothingInAFileThatCannotBeOpened) {
    EXPECT_FALSE(ResolvePalette("/nonexistent/file.iff", std::array<std::int64_t, 1>{1}));
    FileSource gone("/nonexistent/file.iff");
    EXPECT_FALSE(LoadPalette(gone, std::array<std::int64_t, 1>{1}));
}

} // namespace

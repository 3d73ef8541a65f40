/*
 * Checks a map that lists a file's chunks against the table of chunks actually found. A map entry
 * is looked up by its offset, and the row says whether the chunk there agrees, differs or does not
 * exist. The test data holds one entry for each way this can go wrong, and both known entry
 * layouts must lead to the same conclusions.
 */
#include "RowsPrinter.h"

#include "objects/ResourceMapReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::MapType;

// Fills in just the members these tests need; the rest keep the defaults of CIFFType.
CIFFType Chunk(std::string type, std::int32_t id, std::int32_t offset, std::string label) {
    CIFFType chunk;
    chunk.Type = std::move(type);
    chunk.ResourceId = id;
    chunk.Offset = offset;
    chunk.Label = std::move(label);
    return chunk;
}

const std::vector<CIFFType> Table = {Chunk("STR#", 300, 64, "odd"), Chunk("STR#", 301, 150, "even"),
                                     Chunk("bhav", 4096, 300, "Init")};

// Each entry gives offset, ID, flags and name. Two agree with Table, 'evenX' differs from the
// label 'even', and no chunk in Table starts at 999.
const std::vector<MapType> Types = {
    {"STR#", {{64, 300, 0x10, "odd"}, {150, 301, 0x10, "evenX"}}},
    {"bhav", {{300, 4096, 0, "Init"}, {999, 1, 0, ""}}},
};

FieldRows EntryRows(std::uint32_t version) {
    // The temporary context lives until the end of this full expression, so whatever Offsets()
    // hands out may refer to it during the call.
    FieldRows rows =
        ReadResourceMap(testkit::ResourceMap(Types, version), FieldViewContext(Table).Offsets());
    rows.erase(rows.begin(), rows.begin() + 5); // the header
    return rows;
}

TEST(ResourceMapReader, EntriesAreCheckedAgainstTheChunkTableAndLinkToTheChunk) {
    const FieldRows rows = EntryRows(1);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0], (FieldRow{"type 0", "STR#", "2 chunks"}));
    EXPECT_EQ(rows[1].Field, "STR# chunk 0");
    EXPECT_EQ(rows[1].Meaning, "matches the chunk table");
    EXPECT_EQ(rows[1].Link, (ChunkLink{"STR#", 300}));
    EXPECT_EQ(rows[2].Meaning, "the chunk table has STR# 301 'even' at this offset");
    // The link goes to the chunk found at the offset even though the names differ; only an offset
    // without a chunk leaves the row unlinked.
    EXPECT_EQ(rows[2].Link, (ChunkLink{"STR#", 301}));
    EXPECT_EQ(rows[3], (FieldRow{"type 1", "bhav", "2 chunks"}));
    EXPECT_EQ(rows[4].Meaning, "matches the chunk table");
    EXPECT_EQ(rows[4].Link, (ChunkLink{"BHAV", 4096})) << "links use the upper-cased type";
    EXPECT_EQ(rows[5].Meaning, "no chunk starts at this offset");
    EXPECT_FALSE(rows[5].Link);
}

TEST(ResourceMapReader, BothVersionsReadTheSameEntriesWithTheirStoredBytes) {
    // For 'odd', version 0 takes 12 bytes: offset 4, ID 2, flags 2 and the name padded from 3 to
    // 4. Version 1 takes 14: offset 4, ID 4, flags 2, count 1 and name 3. In both, 2C 01 is the
    // low half of ID 300 = 0x012C.
    const FieldRows version0 = EntryRows(0);
    const FieldRows version1 = EntryRows(1);
    ASSERT_EQ(version0.size(), version1.size());
    // 16-bit ID, the name padded to an even length; 32-bit ID, a count byte before the name.
    EXPECT_EQ(version0[1].Value,
              "ID 300, offset 0x00000040, flags 0x0010, name 'odd' [40 00 00 00 2C 01 10 00 6F "
              "64 64 00]");
    EXPECT_EQ(version1[1].Value,
              "ID 300, offset 0x00000040, flags 0x0010, name 'odd' [40 00 00 00 2C 01 00 00 10 "
              "00 03 6F 64 64]");
    // Cuts the value at the bracket to compare the decoded text without the raw bytes.
    EXPECT_EQ(version0[2].Value.substr(0, version0[2].Value.find(" [")),
              "ID 301, offset 0x00000096, flags 0x0010, name 'evenX'");
    for (std::size_t i = 0; i < version0.size(); ++i) {
        EXPECT_EQ(version0[i].Meaning, version1[i].Meaning) << i;
        EXPECT_EQ(version0[i].Unverified, version1[i].Unverified) << i;
        // Rows for chunks are marked unverified and those that open a type are not; the word
        // 'chunk' in the field name tells them apart.
        EXPECT_EQ(version0[i].Unverified, version0[i].Field.find("chunk") != std::string::npos);
    }
}

TEST(ResourceMapReader, AnUnknownVersionShowsTheHeaderOnly) {
    const FieldRows rows =
        ReadResourceMap(testkit::ResourceMap(Types, 2), FieldViewContext(Table).Offsets());
    // Five header rows, the note that the entries are not read, and one row for the bytes left
    // over.
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[5],
              (FieldRow{"map entries", "not read", "no entry layout is known for version 2"}));
    EXPECT_EQ(rows[6].Field, "unread bytes");
}

} // namespace

/*
 * Feeds made-up bodies to the readers for house, family, neighbourhood, attribute, career,
 * template and tree chunks, and compares the rows they return. Most rows are compared through
 * Marked, which sets the Unverified flag, so a reader that drops the flag fails as surely as one
 * with a wrong value. Rows for whole fields in the body also show the stored bytes in brackets,
 * and bytes that no field claims end up in one closing row.
 */
#include "RowsPrinter.h"

#include "objects/HouseReaders.h"
#include "objects/PackedReaders.h"
#include "testkit/FieldEncoder.h"
#include "testkit/HouseWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// Link keeps its default, so rows that point to another chunk have to be spelled out or checked
// member by member.
FieldRow Marked(std::string field, std::string value, std::string meaning = {}) {
    return {.Field = std::move(field),
            .Value = std::move(value),
            .Meaning = std::move(meaning),
            .Unverified = true};
}

TEST(HouseReaders, AHouseHasItsCameraItsGuidAndItsRoof) {
    const FieldRows rows = ReadHous(testkit::HousBody(-2, 0xAABBCCDD, "Shingles"));
    ASSERT_EQ(rows.size(), 12U);
    // -2 is 0xFFFE in 16 bits, stored with the low byte first. The GUID below is reversed in the
    // same way.
    EXPECT_EQ(rows[7], Marked("camera direction", "-2 [FE FF]"));
    EXPECT_EQ(rows[10].Value, "0xAABBCCDD [DD CC BB AA]");
    // The link names its target by GUID and leaves the chunk id at its default.
    EXPECT_EQ(rows[10].Link, (ChunkLink{.Type = "OBJD", .Guid = 0xAABBCCDD}));
    EXPECT_EQ(rows[11], Marked("roof name", "Shingles [53 68 69 6E 67 6C 65 73]"));
}

TEST(HouseReaders, AFamilyListsItsMembersToTheEnd) {
    Bytes body = testkit::FamiBody({3, 1, 20000, -5, 2, 0}, {0x10, 0x20});
    body.push_back(0xEE); // not a whole GUID
    const FieldRows rows = ReadFami(body);
    // Three header rows, six fields, two members and the closing row make 12. The budget is the
    // third field, so it is row 3 + 2 = 5; 20000 is 0x4E20.
    ASSERT_EQ(rows.size(), 12U);
    EXPECT_EQ(rows[5], Marked("budget", "20000 [20 4E 00 00]"));
    EXPECT_EQ(rows[6], Marked("net worth", "-5 [FB FF FF FF]"));
    EXPECT_EQ(rows[10].Field, "member 1");
    EXPECT_EQ(rows[11].Field, "unread bytes");
}

TEST(HouseReaders, ANeighbourhoodHas32Or64GlobalsByVersion) {
    // The versions lie on both sides of the switch at 0x40. Globals take two bytes each after a
    // 12-byte header, so the four extra bytes start at 12 + 64 = 76 or at 12 + 128 = 140.
    for (const auto& [version, globals] : {std::pair{0x3FU, 32U}, {0x40U, 64U}}) {
        const FieldRows rows = ReadSimi(testkit::SimiBody(version, {1, 2, 3, 4}));
        ASSERT_EQ(rows.size(), 3 + globals + 1) << version;
        EXPECT_EQ(rows[3 + globals - 1].Field, "global " + std::to_string(globals - 1));
        EXPECT_EQ(rows.back().Meaning, "4 bytes from byte " + std::to_string(12 + 2 * globals));
    }
}

// The values after the compression byte come from a bit stream and need not start on a byte
// boundary, so their rows show no raw bytes.
TEST(PackedReaders, AttributesAreDecodedPerObject) {
    const FieldRows rows = ReadTatt(testkit::TattBody({{0x11, {5, -6}}, {0x22, {}}}));
    const FieldRows expected = {
        {"header field 0", "0"},
        {"version", "0"},
        {"tag", "TTAT"},
        Marked("compression", "0x01 [01]", "field-encoded"),
        {.Field = "entries", .Value = "2", .Unverified = true},
        {.Field = "entry 0: GUID",
         .Value = "0x00000011",
         .Meaning = "selects the OBJD chunk with this GUID",
         .Unverified = true,
         .Link = ChunkLink{.Type = "OBJD", .Guid = 0x11}},
        {.Field = "entry 0: values", .Value = "2", .Unverified = true},
        {.Field = "entry 0: value 0", .Value = "5", .Unverified = true},
        {.Field = "entry 0: value 1", .Value = "-6", .Unverified = true},
        {.Field = "entry 1: GUID",
         .Value = "0x00000022",
         .Meaning = "selects the OBJD chunk with this GUID",
         .Unverified = true,
         .Link = ChunkLink{.Type = "OBJD", .Guid = 0x22}},
        {.Field = "entry 1: values", .Value = "0", .Unverified = true},
    };
    EXPECT_EQ(rows, expected);

    // A value count far beyond the bits ends with a note, not with a loop over the count.
    Bytes lying = testkit::TattBody({{0x11, {}}});
    testkit::FieldEncoder encoder;
    encoder.Field32(1).Field32(0x11).Field32(2000000000).Field16(3);
    // Keeps the 12-byte header and the compression byte, and replaces the encoded part with one
    // that announces two billion values and holds one.
    lying.resize(13);
    const Bytes encoded = encoder.Data();
    lying.insert(lying.end(), encoded.begin(), encoded.end());
    const FieldRows cut = ReadTatt(lying);
    EXPECT_EQ(cut[7], (FieldRow{.Field = "entry 0: value 0", .Value = "3", .Unverified = true}));
    // Eight rows come up to value 0. At most seven fill bits follow, each read as one zero, and
    // then the note: 8 + 7 + 1 = 16 rows at most.
    EXPECT_LT(cut.size(), 20U) << "the zero bits filling the last byte read as zeros";
    EXPECT_EQ(cut.back().Field, "field encoding ends");
}

// The header takes 12 bytes and two single bytes follow, so the first text starts at 14. After its
// zero byte come 0x10, the two letters ab and another zero, which puts the next text at 27. The
// run of two letters gets no row of its own.
TEST(PackedReaders, ACareerShowsTheTextsItHolds) {
    testkit::ByteWriter writer;
    writer.U32LE(0).U32LE(1).Text("RRAC").U8(1).U8(0x05).Text("Medicine").U8(0);
    writer.U8(0x10).Text("ab").U8(0).Text("Nurse").U8(0);
    const FieldRows rows = ReadCarr(writer.Data());
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[3], Marked("text at byte 14", "Medicine"));
    EXPECT_EQ(rows[4], Marked("text at byte 27", "Nurse"));
    EXPECT_EQ(rows[5].Field, "unread bytes");
}

// An unknown kind is still listed, with a remark in its meaning. For the tree only the number of
// boxes is decoded: 12 + 4 puts the rest at byte 16, where it is shown raw.
TEST(PackedReaders, TemplateFieldsAndTreeBoxes) {
    const FieldRows fields = ReadTmpl(testkit::TmplBody({{"count", "DLNG"}, {"name", "XXXX"}}));
    const FieldRows expected = {
        Marked("field 0: count", "DLNG [44 4C 4E 47]"),
        Marked("field 1: name", "XXXX [58 58 58 58]", "not a known kind"),
    };
    EXPECT_EQ(fields, expected);

    testkit::ByteWriter tree;
    tree.U32LE(0).U32LE(1).Text("EERT").U32LE(3).Zeros(6);
    const FieldRows boxes = ReadTree(tree.Data());
    ASSERT_EQ(boxes.size(), 6U);
    EXPECT_EQ(boxes[3], (FieldRow{"boxes", "3"}));
    EXPECT_EQ(boxes[5].Meaning, "6 bytes from byte 16");
}

} // namespace

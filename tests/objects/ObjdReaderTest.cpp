/*
 * Checks how an object definition body of 16-bit fields turns into rows, one per field, so a row's
 * index is its field number. The bodies are filled with zeros except for the fields a test sets,
 * and the GUID is written over two neighbouring fields. Besides the values, the tests pin down the
 * explanations, the links to other chunks and what happens when the body ends inside a field.
 * Routine links depend on the label table passed to the reader.
 */
#include "RowsPrinter.h"

#include "objects/ObjdReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testkit::Bytes;
namespace Field = testkit::ObjdField;

// Only routine 4096 has a label, which lets a test use 4097 as a routine that is referenced but
// not held.
const RoutineLabels Routines = {{4096, "Main"}};

TEST(ObjdReader, OneRowPerFieldNamedWhereKnown) {
    const FieldRows rows =
        ReadObjd(testkit::ObjdBody(100, {{Field::Version, 138}, {Field::Price, 450}}), {});
    ASSERT_EQ(rows.size(), 100U);
    EXPECT_EQ(rows[0], (FieldRow{"field 0: version", "138 (0x008A)",
                                 "100 fields; version 138 has 95 or 108"}));
    EXPECT_EQ(rows[17], (FieldRow{"field 17: price", "450 (0x01C2)"}));
    EXPECT_EQ(rows[33], (FieldRow{"field 33: sale price", "0 (0x0000)"}));
    EXPECT_EQ(rows[99], (FieldRow{"field 99", "0 (0x0000)"}));
    EXPECT_TRUE(
        std::none_of(rows.begin(), rows.end(), [](const FieldRow& row) { return row.Unverified; }));
}

// The row for the version compares the real field count with the one expected for that version. A
// mismatch, such as 104 fields where version 142 has 105, is reported by giving both numbers, and
// the fields are read regardless.
TEST(ObjdReader, TheVersionSaysHowManyFieldsItsObjectsHave) {
    const struct {
        std::uint16_t version;
        std::size_t fields;
        const char* meaning;
    } cases[] = {
        {136, 80, "80 fields; version 136 has 80"},
        {141, 97, "97 fields; version 141 has 97"},
        {142, 104, "104 fields; version 142 has 105"},
        {7, 20, "20 fields; not a known version"},
    };
    for (const auto& c : cases) {
        const FieldRows rows =
            ReadObjd(testkit::ObjdBody(c.fields, {{Field::Version, c.version}}), {});
        EXPECT_EQ(rows[0].Meaning, c.meaning);
    }
}

TEST(ObjdReader, TheTileFieldsSayWhereTheTileSits) {
    // Field 9 is zero here, which marks a single-tile object; the note goes on field 9 and field
    // 10 stays without one.
    const FieldRows single = ReadObjd(testkit::ObjdBody(20), {});
    EXPECT_EQ(single[9].Meaning, "a single-tile object");
    EXPECT_EQ(single[10].Meaning, "");
    const FieldRows master = ReadObjd(testkit::ObjdBody(20, {{9, 5}, {10, 0xFFFF}}), {});
    EXPECT_EQ(master[9].Meaning, "");
    EXPECT_EQ(master[10].Meaning, "the master of a multi-tile object");
    // Field 10 packs two signed bytes: in 0xFF01 the low byte 0x01 is x = 1 and the high byte 0xFF
    // is y = -1. The value 0xFFFF is taken as the master before any such split, so it does not
    // read as x -1, y -1.
    const FieldRows tile = ReadObjd(testkit::ObjdBody(20, {{9, 5}, {10, 0xFF01}}), {});
    EXPECT_EQ(tile[10].Meaning, "tile at x 1, y -1");
}

// The fields that name chunks link to them, so the list can select them.
TEST(ObjdReader, FieldsNamingChunksLinkToThem) {
    Bytes body = testkit::ObjdBody(60, {{Field::BaseGraphic, 100},
                                        {Field::TreeTable, 200},
                                        {Field::BodyStrings, 300},
                                        {Field::Slots, 400},
                                        {Field::CatalogueStrings, 2000},
                                        {Field::MainRoutine, 4096},
                                        {Field::InitRoutine, 4097}});
    testkit::PutObjdGuid(body, 0x0ABC1234);
    const FieldRows rows = ReadObjd(body, Routines);
    const std::vector<std::pair<std::size_t, ChunkLink>> links = {
        {Field::BaseGraphic, {"DGRP", 100}},
        {Field::MainRoutine, {"BHAV", 4096}},
        {Field::TreeTable, {"TTAB", 200}},
        {Field::GuidLow, {.Type = "OBJD", .Guid = 0x0ABC1234}},
        {Field::BodyStrings, {"STR#", 300}},
        {Field::Slots, {"SLOT", 400}},
        {Field::CatalogueStrings, {"CTSS", 2000}},
    };
    // Counting the linked rows catches a link on a field outside the list, which the loop over the
    // expected links would miss. Main routine 4096 counts; init routine 4097 does not, as it has
    // no label in Routines.
    std::size_t linked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Link) {
            ++linked;
        }
    }
    EXPECT_EQ(linked, links.size()) << "a routine the file does not hold has no link";
    for (const auto& [field, link] : links) {
        EXPECT_EQ(rows[field].Link, link) << rows[field].Field;
    }
    EXPECT_EQ(rows[Field::BaseGraphic].Meaning, "selects DGRP 100");
    EXPECT_EQ(rows[Field::MainRoutine].Meaning, "private 'Main'");
    EXPECT_EQ(rows[Field::InitRoutine].Meaning, "private");
    // The low-word row shows the whole GUID joined from both fields and carries the link. The
    // high-word row shows just its own 16 bits, 0x0ABC = 2748.
    EXPECT_EQ(rows[Field::GuidLow].Value, "0x0ABC1234");
    EXPECT_EQ(rows[Field::GuidHigh].Value, "2748 (0x0ABC)");
}

TEST(ObjdReader, AZeroIdLinksNowhere) {
    // The body needs enough fields to cover the largest index in the list below, since rows[field]
    // is not bounds-checked.
    const FieldRows rows = ReadObjd(testkit::ObjdBody(41), Routines);
    for (const std::size_t field : {Field::BaseGraphic, Field::TreeTable, Field::BodyStrings,
                                    Field::Slots, Field::CatalogueStrings, Field::MainRoutine}) {
        EXPECT_FALSE(rows[field].Link) << rows[field].Field;
    }
}

TEST(ObjdReader, TheGuidOfABody) {
    // Fifteen fields take 30 bytes, and the GUID's words are the last two, fields 13 and 14.
    // Dropping one byte leaves 29 and half of field 14, so there is no GUID to return, while the
    // low word still gets its own row: fields 0 to 13 plus the cut-short row make 15.
    Bytes body = testkit::ObjdBody(15);
    testkit::PutObjdGuid(body, 0xDEADBEEF);
    EXPECT_EQ(ReadObjdGuid(body), 0xDEADBEEFU);
    body.pop_back();
    EXPECT_EQ(ReadObjdGuid(body), std::nullopt);
    const FieldRows rows = ReadObjd(body, {});
    ASSERT_EQ(rows.size(), 15U);
    EXPECT_EQ(rows[13], (FieldRow{"field 13: GUID", "48879 (0xBEEF)",
                                  "the low word; the body ends before the high word"}));
    EXPECT_EQ(rows[14], (FieldRow{"cut short", "the body ends at byte 29", "before field 14"}));
}

} // namespace

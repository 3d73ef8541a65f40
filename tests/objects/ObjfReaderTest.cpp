/*
 * Checks how the table of an object's entry points is shown: four header rows, then one row per
 * entry with its guard and action routines. Each entry's position gives it a name, and the label
 * table gives the routines theirs and decides whether a link is made. Test bodies list each entry
 * as guard first, then action.
 */
#include "RowsPrinter.h"

#include "objects/ObjfReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// IDs 4096 and 4097 are labelled private and 300 is labelled global, so a link may lead to either
// kind as long as the table holds the routine.
const RoutineLabels Routines = {{4096, "Init"}, {4097, "Main"}, {300, "Idle"}};

FieldRows EntryRows(const Bytes& body) {
    FieldRows rows = ReadObjf(body, Routines);
    // Erasing four rows requires that the reader returned at least four, so bodies passed here
    // must have a complete header.
    rows.erase(rows.begin(), rows.begin() + 4); // the header
    return rows;
}

TEST(ObjfReader, HeaderRowsShowTheStoredFields) {
    const FieldRows rows = ReadObjf(testkit::ObjfBody({{0, 4096}}), Routines);
    ASSERT_EQ(rows.size(), 5U);
    const FieldRows header(rows.begin(), rows.begin() + 4);
    const FieldRows expected = {
        {"header field 0", "0"}, {"version", "0"}, {"tag", "fJBO"}, {"entry points", "1"}};
    EXPECT_EQ(header, expected);
}

TEST(ObjfReader, EachEntryPointNamesItsGuardAndActionAndLinksToTheAction) {
    const Bytes body = testkit::ObjfBody({{0, 4096}, {300, 4097}, {300, 0}, {0, 0}});
    // The link prefers the action and falls back to the guard. When an entry has a known name but
    // neither routine, nothing backs the name up, so the row is marked unverified and shows its
    // raw bytes.
    const FieldRows expected = {
        {.Field = "0 init",
         .Value = "guard 0x0000, action 0x1000",
         .Meaning = "action: private 'Init'; guard: none",
         .Link = ChunkLink{"BHAV", 4096}},
        {.Field = "1 main",
         .Value = "guard 0x012C, action 0x1001",
         .Meaning = "action: private 'Main'; guard: global 'Idle'",
         .Link = ChunkLink{"BHAV", 4097}},
        // Without an action the guard is the routine to look at.
        {.Field = "2 load",
         .Value = "guard 0x012C, action 0x0000",
         .Meaning = "action: none; guard: global 'Idle'",
         .Link = ChunkLink{"BHAV", 300}},
        {.Field = "3 cleanup",
         .Value = "guard 0x0000, action 0x0000 [00 00 00 00]",
         .Meaning = "action: none; guard: none",
         .Unverified = true},
    };
    EXPECT_EQ(EntryRows(body), expected);
}

TEST(ObjfReader, RoutinesTheFileDoesNotHoldHaveNoLabelAndNoLink) {
    // The kind of routine follows from its ID alone: 8200 is semi-global, 1000 global and 7
    // primitive. It is therefore shown even when the label table has no match.
    const FieldRows rows = EntryRows(testkit::ObjfBody({{0, 8200}, {0, 1000}, {0, 7}}));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].Meaning, "action: semi-global; guard: none");
    EXPECT_EQ(rows[1].Meaning, "action: global; guard: none");
    EXPECT_EQ(rows[2].Meaning, "action: primitive; guard: none");
    for (const FieldRow& row : rows) {
        EXPECT_FALSE(row.Link) << row.Field;
    }
}

TEST(ObjfReader, EntryPointsPastTheKnownNamesShowTheirIndex) {
    const FieldRows rows = EntryRows(testkit::ObjfBody(std::vector<testkit::EntryPoint>(20)));
    ASSERT_EQ(rows.size(), 20U);
    EXPECT_EQ(rows[17].Field, "17 portal");
    EXPECT_TRUE(rows[17].Unverified);
    EXPECT_EQ(rows[18].Field, "18");
    EXPECT_EQ(rows[19].Field, "19");
    EXPECT_FALSE(rows[19].Unverified) << "an unnamed entry claims nothing";
}

TEST(ObjfReader, AnotherTagIsShownAndSaidToBeUnusual) {
    Bytes body = testkit::ObjfBody({});
    // The tag follows two four-byte header fields, so its first character is at byte 8.
    body[8] = 'X';
    const FieldRows rows = ReadObjf(body, {});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[2].Value, "XJBO");
    EXPECT_EQ(rows[2].Meaning, "not the usual 'fJBO'");
}

} // namespace

/*
 * Checks the rows for slot records, whose length depends on the version in the header. A record
 * begins with nine rows common to versions 4 to 10, and from version 6 on more rows follow. The
 * tests find rows by arithmetic on these counts, so a new field in the reader shifts the indices
 * used here. Slot names come from a separate list matched by position, which may be shorter than
 * the list of records.
 */
#include "RowsPrinter.h"

#include "objects/SlotReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::SlotRecord;

FieldRows RecordRows(const Bytes& body, const std::vector<std::string>& names = {}) {
    FieldRows rows = ReadSlot(body, names);
    // The header must be complete, since four rows are erased without checking the size.
    rows.erase(rows.begin(), rows.begin() + 4); // the header
    return rows;
}

TEST(SlotReader, AVersion4RecordShowsEveryField) {
    // Flags 0x305 split into the low byte 0x05, bits 0 and 2, which are N and E, and the remaining
    // 0x300, which is reported as other bits. The flags row is the one marked unverified here and
    // so also shows its bytes.
    const SlotRecord slot{.Type = 3,
                          .X = 1.5F,
                          .Y = -0.25F,
                          .Altitude = 2,
                          .Preferences = {10, -20, 0},
                          .Flags = 0x00000305,
                          .SnapTarget = 7};
    const FieldRows expected = {
        {"slot 0: type", "3", "Seat"},
        {"slot 0: x", "1.5"},
        {"slot 0: y", "-0.25"},
        {"slot 0: altitude", "2"},
        {"slot 0: standing", "10"},
        {"slot 0: sitting", "-20"},
        {"slot 0: ground bonus", "0"},
        {.Field = "slot 0: flags",
         .Value = "0x00000305 [05 03 00 00]",
         .Meaning = "facing: N E; other bits 0x00000300",
         .Unverified = true},
        {"slot 0: snap target", "7"},
    };
    EXPECT_EQ(RecordRows(testkit::SlotBody(4, {slot}), {"Seat"}), expected);
}

TEST(SlotReader, FacingBitsAreNamedClockwiseFromNorth) {
    const FieldRows rows = RecordRows(testkit::SlotBody(4, {{.Flags = 0xFF}, {.Flags = 0}}));
    ASSERT_EQ(rows.size(), 18U);
    // Flags are the eighth of nine rows in a version 4 record, so they sit at 7 for slot 0 and at
    // 9 + 7 = 16 for slot 1.
    EXPECT_EQ(rows[7].Meaning, "facing: N NE E SE S SW W NW");
    EXPECT_EQ(rows[16].Meaning, "facing: none");
}

TEST(SlotReader, SlotsBeyondTheNamesHaveNoName) {
    const FieldRows rows = RecordRows(testkit::SlotBody(4, {{}, {}}), {"Seat"});
    ASSERT_EQ(rows.size(), 18U);
    EXPECT_EQ(rows[0].Meaning, "Seat");
    EXPECT_EQ(rows[9].Field, "slot 1: type");
    EXPECT_EQ(rows[9].Meaning, "");
}

TEST(SlotReader, EachVersionAddsItsFields) {
    const std::vector<std::string> added = {"minimum proximity",
                                            "maximum proximity",
                                            "optimal proximity",
                                            "maximum size",
                                            "field of unknown use",
                                            "gradient",
                                            "height",
                                            "facing",
                                            "resolution"};
    for (std::uint32_t version = 4; version <= 10; ++version) {
        SCOPED_TRACE(version);
        const FieldRows rows = RecordRows(testkit::SlotBody(version, {{}, {}}));
        // Gives the number of entries of 'added' that a version has: none for 4 and 5, five for 6,
        // then one more per version, up to all nine for 10. Version 8 gives 8 - 6 + 5 = 7, so 16
        // rows per slot. The test for versions below 6 comes first because the subtraction is
        // unsigned and would wrap.
        const std::size_t later = version < 6 ? 0 : version - 6 + 5;
        ASSERT_EQ(rows.size(), 2 * (9 + later));
        for (std::size_t i = 0; i < later; ++i) {
            EXPECT_EQ(rows[9 + i].Field, "slot 0: " + added[i]);
        }
        // The second record must start right after the last expected row of the first, which shows
        // that the version adds no further rows.
        EXPECT_EQ(rows[9 + later].Field, "slot 1: type");
    }
    const FieldRows v9 = RecordRows(testkit::SlotBody(9, {{}}));
    // Index 11 is the third added field, 9 + 2. Version 9 explains the stored 3 as a multiple of
    // 16, giving 48, while version 10 shows the same 3 with no scaling.
    EXPECT_EQ(v9[11], (FieldRow{"slot 0: optimal proximity", "3", "x 16 = 48"}));
    EXPECT_EQ(v9[14], (FieldRow{"slot 0: gradient", "0.5"}));
    EXPECT_EQ(v9[16], (FieldRow{"slot 0: facing", "-3"}));
    const FieldRows v10 = RecordRows(testkit::SlotBody(10, {{}}));
    EXPECT_EQ(v10[11], (FieldRow{"slot 0: optimal proximity", "3"}));
}

TEST(SlotReader, AVersionWithoutAKnownLayoutIsShownRaw) {
    const FieldRows rows = RecordRows(testkit::SlotBody(3, {{.Type = 1}}));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0],
              (FieldRow{"slot records", "not read", "no record layout is known for version 3"}));
    EXPECT_EQ(rows[1].Field, "unread bytes");
    // The records start after 16 header bytes, and all 34 bytes from there on are left undecoded.
    EXPECT_EQ(rows[1].Meaning, "34 bytes from byte 16");
}

} // namespace

#include "RowsPrinter.h"

#include "objects/SlotReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::SlotRecord;

FieldRows RecordRows(const Bytes& body, const std::vector<std::string>& names = {}) {
    FieldRows rows = ReadSlot(body, names);
    rows.erase(rows.begin(), rows.begin() + 4); // the header
    return rows;
}

TEST(SlotReader, AVersion4RecordShowsEveryField) {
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
        {"slot 0: preference 1", "10"},
        {"slot 0: preference 2", "-20"},
        {"slot 0: preference 3", "0"},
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

TEST(SlotReader, LaterVersionsShowThePartAfterVersion4Raw) {
    for (const auto& [version, extra] :
         {std::pair{6U, 20U}, {7U, 24U}, {8U, 28U}, {9U, 32U}, {10U, 36U}}) {
        const FieldRows rows = RecordRows(testkit::SlotBody(version, {{}, {}}));
        ASSERT_EQ(rows.size(), 20U) << "version " << version;
        EXPECT_EQ(rows[9].Field, "slot 0: later fields");
        EXPECT_TRUE(rows[9].Unverified);
        EXPECT_EQ(rows[9].Value.substr(0, rows[9].Value.find(' ')), std::to_string(extra));
        EXPECT_EQ(rows[10].Field, "slot 1: type") << "version " << version;
    }
}

TEST(SlotReader, AVersionWithoutAKnownRecordSizeIsShownRaw) {
    const FieldRows rows = RecordRows(testkit::SlotBody(5, {{.Type = 1}}));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0],
              (FieldRow{"slot records", "not read", "no record layout is known for version 5"}));
    EXPECT_EQ(rows[1].Field, "unread bytes");
    EXPECT_EQ(rows[1].Meaning, "34 bytes from byte 16");
}

} // namespace

/*
 * Feeds small constant tables to ReadBcon and compares the rows it returns: count and flags first,
 * then a row per constant, then whatever was left over or missing.
 */
#include "RowsPrinter.h"

#include "objects/BconReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(BconReader, ConstantsAreSignedAndNamedByTheLabelOfTheirIndex) {
    const FieldRows rows =
        ReadBcon(testkit::BconBody({1, -5, 32767, -32768}, 0x80), {"speed", "offset"});
    const FieldRows expected = {
        {"constants", "4"},           {"flags", "0x80"},
        {"constant 0", "1", "speed"}, {"constant 1", "-5", "offset"},
        {"constant 2", "32767", ""},  {"constant 3", "-32768", ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST(BconReader, ACountBelowTheConstantsPresentLeavesTheRestUnread) {
    // The stated count is 1 while three constants follow. Two header bytes and one constant take
    // bytes 0 to 3, so the values 2 and 3 remain as raw little-endian bytes from byte 4.
    const FieldRows rows = ReadBcon(testkit::BconBody({1, 2, 3}, 0, 1), {});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[2], (FieldRow{"constant 0", "1", ""}));
    EXPECT_EQ(rows[3], (FieldRow{"unread bytes", "02 00 03 00", "4 bytes from byte 4"}));
}

TEST(BconReader, FlagsOtherThan0And0x80AreNamed) {
    EXPECT_EQ(ReadBcon(testkit::BconBody({}, 0x80), {})[1], (FieldRow{"flags", "0x80"}));
    EXPECT_EQ(ReadBcon(testkit::BconBody({}, 0x01), {})[1],
              (FieldRow{"flags", "0x01", "not 0 or 0x80 as usual"}));
}

TEST(BconReader, ACountByteAloneIsCutBeforeTheFlags) {
    // The single byte is the count, so the body ends where the flags would begin.
    const FieldRows rows = ReadBcon(testkit::Bytes{3}, {});
    const FieldRows expected = {{"constants", "3"},
                                {"cut short", "the body ends at byte 1", "before the flags"}};
    EXPECT_EQ(rows, expected);
}

} // namespace

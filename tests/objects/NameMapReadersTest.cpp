/*
 * Builds small wall and floor name maps and checks them through two paths: the plain list of names
 * with IDs, and the rows that show each stored field. Both paths must stop at whichever comes
 * first, the announced count or the end of the body.
 */
#include "RowsPrinter.h"

#include "objects/NameMapReaders.h"
#include "testkit/HouseWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::NameMapBody;

TEST(NameMapReaders, WallsAndFloorsAreNamesWithTheirIds) {
    const Bytes walls = NameMapBody("mLAW", {{3, "brick"}, {9, "wood"}, {70000, ""}});
    const std::vector<NamedId> expected = {{"brick", 3}, {"wood", 9}, {"", 70000}};
    EXPECT_EQ(ReadWallNames(walls), expected);
    EXPECT_EQ(ReadFloorNames(NameMapBody("mRLF", {{3, "brick"}, {9, "wood"}, {70000, ""}})),
              expected);

    const FieldRows rows = ReadWalm(walls);
    // Four header rows, then an ID row and a name row per entry: 4 + 3 * 2 = 10, so wall 1's name
    // is row 4 + 2 + 1 = 7.
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[3], (FieldRow{"walls", "3"}));
    EXPECT_EQ(rows[4], (FieldRow{"wall 0: ID", "3 [03 00 00 00]", "", true}));
    EXPECT_EQ(rows[5], (FieldRow{"wall 0: name", "brick [62 72 69 63 6B]", "", true}));
    EXPECT_EQ(rows[7].Field, "wall 1: name");
}

TEST(NameMapReaders, TheCountBoundsTheEntriesEitherWay) {
    const Bytes announced = NameMapBody("mRLF", {{1, "tile"}}, 1000000);
    EXPECT_EQ(ReadFloorNames(announced), (std::vector<NamedId>{{"tile", 1}}));
    EXPECT_EQ(ReadFlrm(announced).back(),
              (FieldRow{"cut short", "the body ends at byte 26", "before floor 1: ID"}));

    // With a count of 1 the second stored entry is not decoded; its bytes end up in the unread
    // row.
    const Bytes fewer = NameMapBody("mRLF", {{1, "tile"}, {2, "carpet"}}, 1);
    EXPECT_EQ(ReadFloorNames(fewer), (std::vector<NamedId>{{"tile", 1}}));
    EXPECT_EQ(ReadFlrm(fewer).back().Field, "unread bytes");
}

TEST(NameMapReaders, AnotherTagIsNamedAndTheEntriesStillRead) {
    const FieldRows rows = ReadWalm(NameMapBody("mRLF", {{1, "a"}}));
    EXPECT_EQ(rows[2], (FieldRow{"tag", "mRLF", "not the usual 'mLAW'"}));
    EXPECT_EQ(rows[5].Value, "a [61]");
}

} // namespace

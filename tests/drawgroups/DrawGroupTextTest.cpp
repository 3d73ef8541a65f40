/*
 * Checks how draw groups become readable text: the short view name of a group, and the rows of
 * field, value and meaning for it and its entries. The row tests go through OneGroup, which
 * encodes a group into a chunk body and decodes it again, so the rows are built from decoded data.
 * The layout version is given both to the encoder and to DrawGroupRows, where it decides which
 * rows an entry gets.
 */
#include "drawgroups/DrawGroupText.h"

#include "drawgroups/DgrpDecoder.h"

#include "testkit/DrawGroupWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::DgrpBody;
using testkit::DgrpEntry;
using testkit::DgrpGroup;

// In the last two cases the values have no name, so both are printed as numbers. 0x11 joins the
// bits of 0x01 and 0x10 and is no direction of its own.
TEST(DrawGroupText, NamesTheDirectionAndZoomOfAGroup) {
    const struct {
        std::uint32_t Direction;
        std::uint32_t Zoom;
        std::string Text;
    } cases[] = {
        {0x01, 1, "right rear, far"},          {0x04, 2, "right front, middle"},
        {0x10, 3, "left front, near"},         {0x40, 3, "left rear, near"},
        {0x00, 0, "direction 0x0000, zoom 0"}, {0x11, 4, "direction 0x0011, zoom 4"},
    };
    for (const auto& c : cases) {
        CDrawGroup group;
        group.GroupFlags = c.Direction;
        group.GroupParam = c.Zoom;
        EXPECT_EQ(GroupViewText(group), c.Text);
    }
}

// A wrong count fails the test without ending it, so an empty result falls back to a default group
// instead of being indexed.
CDrawGroup OneGroup(const DgrpGroup& group, std::uint16_t version) {
    const CDGRPChunk chunk = ReadDrawGroupRecords(DgrpBody({group}, version));
    EXPECT_EQ(chunk.DrawGroups.size(), 1U);
    return chunk.DrawGroups.empty() ? CDrawGroup{} : chunk.DrawGroups[0];
}

TEST(DrawGroupText, OldLayoutRowsMarkEveryTypeButMinus3) {
    DgrpEntry skipped(129, 2, -4, 30, 0x05);
    skipped.Type = -1;
    const CDrawGroup group =
        OneGroup(DgrpGroup(0x10, {DgrpEntry(128, 0, 10, 50), skipped}, 3), 20000);
    const FieldRows rows = DrawGroupRows(20000, group);
    const FieldRows expected = {
        {"Direction", "0x0010", "left front"},
        {"Zoom", "3", "near"},
        {"Entries", "2"},
        {"Entry 1: sprite", "128", "SPR2 128", false, ChunkLink{"SPR2", 128}},
        {"Entry 1: frame", "0"},
        {"Entry 1: offset", "10, 50", "left edge, bottom edge in pixels"},
        {"Entry 1: flags", "0x0000", ""},
        {"Entry 1: type", "-3", "a normal sprite"},
        {"Entry 2: sprite", "129", "SPR2 129", false, ChunkLink{"SPR2", 129}},
        {"Entry 2: frame", "2"},
        {"Entry 2: offset", "-4, 30", "left edge, bottom edge in pixels"},
        {"Entry 2: flags", "0x0005", "mirrored, luminous or cached (the sources differ)"},
        {"Entry 2: type", "-1", std::string(SkippedTypeMeaning)},
    };
    EXPECT_EQ(rows, expected);
}

TEST(DrawGroupText, NewLayoutRowsShowDepthAndTheOffsetInTilesWithoutAType) {
    DgrpEntry entry(300, 1, 0, 0, 0x08);
    entry.Word5 = testkit::FloatWord(2.5F);
    entry.Word7 = testkit::FloatWord(0.5F);
    entry.Word8 = testkit::FloatWord(-1.0F);
    const FieldRows rows = DrawGroupRows(20004, OneGroup(DgrpGroup(0x01, {entry}, 1), 20004));
    // Three rows for the group and six for the entry. The entry's rows begin at index 3, which
    // puts its flags, the fourth, at 6.
    ASSERT_EQ(rows.size(), 3U + 6U);
    EXPECT_EQ(rows[6], (FieldRow{"Entry 1: flags", "0x0008", "other bits unknown"}));
    EXPECT_EQ(rows[7], (FieldRow{"Entry 1: depth", "2.5"}));
    EXPECT_EQ(rows[8],
              (FieldRow{"Entry 1: tile offset", "0.5, -1", "in tiles; does not move the picture"}));

    // The entry still has Word7 and Word8 set, but version 20003 gives no tile offset row, so
    // depth comes last.
    const FieldRows without = DrawGroupRows(20003, OneGroup(DgrpGroup(0x01, {entry}, 1), 20003));
    ASSERT_EQ(without.size(), 3U + 5U);
    EXPECT_EQ(without.back(), (FieldRow{"Entry 1: depth", "2.5"}));
}

} // namespace

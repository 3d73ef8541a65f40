/*
 * Gives the draw group decoder bodies whose counts or sprite sizes claim far more than the bytes
 * hold, and bounds the peak heap of decoding them. Each test writes its file first and opens the
 * PeakScope after that, so building the input is not measured. The decoder takes the body as a
 * record and the file by name, where it finds the sprites an entry refers to.
 */
#include "AllocationTracker.h"
#include "HostileFile.h"

#include "drawgroups/DgrpDecoder.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using bounds::HostileFile;
using bounds::ReadOverhead;
using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;

constexpr std::size_t GroupHeaderBytes = 12;

// Every group the body can hold, at most, each with its (empty) lists and none with a picture.
std::int64_t GroupsAllowance(const Bytes& body) {
    // The division is rounded up by one: a body of 250 bytes gives 250 / 12 + 1 = 21 groups, and
    // so an allowance of 42 records.
    const auto groups = static_cast<std::int64_t>(body.size() / GroupHeaderBytes + 1);
    return 2 * groups * static_cast<std::int64_t>(sizeof(CDrawGroup));
}

TEST(DrawGroupBoundsTest, AGroupCountOf2To32Minus1ReadsOnlyTheGroupsPresent) {
    const Bytes body =
        testkit::DgrpBody(std::vector<DgrpGroup>(20, DgrpGroup(0)), 20004, 0xFFFFFFFFU);
    const HostileFile file(testkit::IffWriter().Chunk("DGRP", 1, "many", body));
    const bounds::PeakScope scope;
    const CDGRPChunk decoded = DecodeDGRPChunk(file.Path(), testkit::BodyRecord("DGRP", body));
    // The decoded count is that of the groups read, not the count the header claimed.
    EXPECT_EQ(decoded.GroupCount, 20U);
    EXPECT_LT(scope.Peak(), GroupsAllowance(body) + ReadOverhead);
}

TEST(DrawGroupBoundsTest, AnEntryCountOf2To32Minus1ReadsOnlyTheEntriesPresent) {
    DgrpGroup group(0, {DgrpEntry(9, 0, 0, 0), DgrpEntry(9, 1, 0, 0)});
    // The false count makes the first group run on through the bytes of the second, so one group
    // of 4 entries comes out where two groups of 2 were written.
    group.EntryCountField = 0xFFFFFFFFU;
    const Bytes body = testkit::DgrpBody({group, group}, 20004, 0xFFFFFFFFU);
    const HostileFile file(testkit::IffWriter().Chunk("DGRP", 1, "long", body));
    const bounds::PeakScope scope;
    const CDGRPChunk decoded = DecodeDGRPChunk(file.Path(), testkit::BodyRecord("DGRP", body));
    ASSERT_EQ(decoded.GroupCount, 1U);
    EXPECT_EQ(decoded.DrawGroups[0].EntryCount, 4U);
    EXPECT_LT(scope.Peak(), GroupsAllowance(body) + ReadOverhead);
}

TEST(DrawGroupBoundsTest, AnEntryNamingA65535By65535SpriteIsRefusedBeforeAllocating) {
    testkit::Spr2Commands end;
    end.End();
    // The sprite's commands are a lone end marker, so the file stays tiny while its header claims
    // over four billion pixels.
    const Bytes sprites = testkit::Spr2Body({testkit::Spr2Sprite(65535, 65535, 1, end.Data())}, 1);
    const Bytes body = testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(5, 0, 0, 0)})});
    testkit::IffWriter writer;
    writer.Chunk("PALT", 1, "colours", testkit::PaltBody({clWhite}, 2));
    writer.Chunk("SPR2", 5, "huge", sprites).Chunk("DGRP", 1, "group", body);
    const HostileFile file(writer);
    const bounds::PeakScope scope;
    EXPECT_THROW(DecodeDGRPChunk(file.Path(), testkit::BodyRecord("DGRP", body)), OutOfMemoryError);
    EXPECT_LT(scope.Peak(), GroupsAllowance(body) + file.Size() + ReadOverhead);
}

} // namespace

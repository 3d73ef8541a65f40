#include "AllocationTracker.h"
#include "HostileFile.h"

#include "check/FolderCheck.h"
#include "testkit/ByteWriter.h"
#include "testkit/IffWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::ByteWriter;

// Every count a check reads, at its largest, in a file of a few hundred bytes: sprites,
// images, strings, a resource map's types and chunks, and a house's objects.
TEST(CheckBoundsTest, AFileOfLyingCountsTakesTheHeapOfReadingIt) {
    const bounds::HostileFile file(
        testkit::IffWriter()
            .Chunk("SPR#", 1, "", ByteWriter().U32LE(504).U32LE(0xFFFFFFFFU).U32LE(0).Take())
            .Chunk("SPR2", 2, "", ByteWriter().U32LE(1000).U32LE(0xFFFFFFFFU).U32LE(0).Take())
            .Chunk("DGRP", 3, "", ByteWriter().U16LE(20004).U32LE(0xFFFFFFFFU).Take())
            .Chunk("STR#", 4, "", ByteWriter().U16LE(0xFFFF).U16LE(0xFFFF).Take())
            .Chunk("rsmp", 5, "",
                   ByteWriter()
                       .U32LE(0)
                       .U32LE(0)
                       .Text("pamr")
                       .U32LE(0)
                       .U32LE(0xFFFFFFFFU)
                       .Text("RPS#")
                       .U32LE(0xFFFFFFFFU)
                       .Take())
            .Chunk("objt", 6, "", ByteWriter().U32LE(0).U32LE(2).Text("tjbo").Take()));
    ASSERT_LT(file.Size(), 700);

    const bounds::PeakScope scope;
    const CheckReport report = CheckPath(file.Path());
    EXPECT_EQ(report.Findings.size(), 5U);
    EXPECT_LT(scope.Peak(), bounds::ReadOverhead);
}

} // namespace

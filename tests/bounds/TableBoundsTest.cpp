#include "AllocationTracker.h"

#include "iff/Limits.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"
#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// The count is a 16-bit field, so a table never holds more rows than this.
constexpr std::int64_t MostRows = 0xFFFF;

TEST(TableBoundsTest, AStringCountOf65535OnAnEmptyBodyMakesOnlyEmptyRows) {
    // Format 0xFFFF, count 0xFFFF, and not one byte of entries.
    const Bytes body{0xFF, 0xFF, 0xFF, 0xFF};
    const bounds::PeakScope scope;
    const auto entries = ReadStringTable(body);
    ASSERT_EQ(entries.size(), 0xFFFFU);
    EXPECT_TRUE(entries.back().Text.empty());
    EXPECT_LE(scope.Peak(), MostRows * static_cast<std::int64_t>(sizeof(StringTableEntry)));
}

TEST(TableBoundsTest, ACountedTableOfNearly65535TextsHoldsOnlyTheBytesPresent) {
    const Bytes body = testkit::CountedStringTable({"only"}, 0xFFFB);
    const bounds::PeakScope scope;
    const auto entries = ReadStringTable(body);
    ASSERT_EQ(entries.size(), 0xFFFBU);
    EXPECT_EQ(entries[0].Text, "only");
    EXPECT_LE(scope.Peak(),
              MostRows * static_cast<std::int64_t>(sizeof(StringTableEntry)) + bounds::KiB);
}

// Sets of entries have no count that bounds them all: three sets of 65535 empty entries of
// three bytes each stop at the entry limit, whatever the body still holds.
TEST(TableBoundsTest, AnFffcTableOfTinyEntriesStopsAtTheEntryLimit) {
    Bytes body{0xFC, 0xFF, 3};
    for (int set = 0; set < 3; ++set) {
        body.push_back(0xFF);
        body.push_back(0xFF);
        body.resize(body.size() + std::size_t{3} * 0xFFFF, 0); // US English, no text, no note
    }
    const bounds::PeakScope scope;
    const auto entries = ReadStringTableLanguages(body);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(MaxStringTableEntries));
    EXPECT_LE(scope.Peak(),
              2 * MaxStringTableEntries * static_cast<std::int64_t>(sizeof(LanguageEntry)));
}

TEST(TableBoundsTest, NeighbourCountsOf2To31Minus1SkipNoFurtherThanTheBody) {
    const Bytes body =
        testkit::NeighbourListBody({{.Name = "Eve",
                                     .List = {{.Count = 0x7FFFFFFF, .WordsWritten = 1},
                                              {.Count = 0x7FFFFFFF, .WordsWritten = 0}},
                                     .ListCount = 0x7FFFFFFF}});
    const bounds::PeakScope scope;
    EXPECT_TRUE(ReadNeighbourList(body).empty());
    EXPECT_LT(scope.Peak(), bounds::KiB);
}

} // namespace

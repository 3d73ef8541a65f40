#include "AllocationTracker.h"
#include "HostileFile.h"

#include "archive/FarArchive.h"
#include "archive/GameFolder.h"
#include "testkit/FarWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using bounds::ReadOverhead;
using testkit::Bytes;

// The bytes this process has read from files so far, as the kernel counts them; nothing
// where the kernel keeps no count.
std::optional<std::int64_t> BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::int64_t value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") {
            return value;
        }
    }
    return std::nullopt;
}

TEST(ArchiveBoundsTest, AManifestClaiming2To32Minus1EntriesInA100ByteFileTakesASmallHeap) {
    // Header 16, count 4, then room for five entries of 16 bytes with empty names.
    const Bytes bytes = testkit::FarWriter().EntryCount(0xFFFFFFFFU).Trailer(Bytes(80, 0)).Build();
    ASSERT_EQ(bytes.size(), 100U);
    const testkit::TempFile file(".far");
    testkit::WriteFile(file.Path(), bytes);

    const bounds::PeakScope scope;
    const FarManifest manifest = ReadFarManifest(file.Path());
    EXPECT_EQ(manifest.Entries.size(), 5U);
    EXPECT_EQ(manifest.Problem, "The manifest holds only 5 of the 4294967295 entries it claims");
    EXPECT_LT(scope.Peak(), ReadOverhead);
}

// A 2 GB archive whose entries' bytes are a hole in the file: listing it, alone or in a
// folder, reads the header and the manifest and takes a heap of the entries' records.
class TwoGigabyteArchive : public ::testing::Test {
protected:
    static constexpr std::uint32_t ManifestOffset = 0x7FFF0000U;
    static constexpr std::uint32_t Entries = 1000;

    void SetUp() override {
        std::filesystem::create_directories(folder.Path());
        testkit::FarWriter archive;
        archive.ManifestOffset(ManifestOffset);
        for (std::uint32_t i = 0; i < Entries; ++i) {
            testkit::FarWriterEntry entry;
            entry.Name = "objects/entry" + std::to_string(i) + ".iff";
            entry.SizeField = 1'000'000;
            entry.OffsetField = 16 + i * 1'000'000;
            archive.Entry(entry);
        }
        archive.WriteWithHole(Path());
        manifestSize =
            static_cast<std::int64_t>(std::filesystem::file_size(Path())) - ManifestOffset;
        // The count, 16 bytes of fields and a name of 18 to 20 bytes per entry.
        ASSERT_EQ(manifestSize, 4 + Entries * 16 + 19890);
    }

    std::string Path() const { return folder.Path() + "/Objects.far"; }

    testkit::TempFile folder{""};
    std::int64_t manifestSize = 0;
};

TEST_F(TwoGigabyteArchive, ReadingTheManifestReadsOnlyTheHeaderAndTheManifest) {
    const auto before = BytesReadSoFar();
    const bounds::PeakScope scope;
    const FarManifest manifest = ReadFarManifest(Path());
    const std::int64_t peak = scope.Peak();
    const auto after = BytesReadSoFar();
    ASSERT_EQ(manifest.Entries.size(), Entries);
    EXPECT_FALSE(manifest.Entries.back().Damaged());
    // A record per entry, the manifest's bytes that hold the names, and the reader's block.
    EXPECT_LT(peak,
              Entries * static_cast<std::int64_t>(sizeof(FarEntry)) + manifestSize + ReadOverhead);
    if (!before || !after) {
        GTEST_SKIP() << "the kernel counts no bytes read";
    }
    // The header, the manifest, and one cached block reaching past each end.
    EXPECT_LT(*after - *before, manifestSize + ReadOverhead);
}

TEST_F(TwoGigabyteArchive, ListingItsFolderReadsOnlyTheHeaderAndTheManifest) {
    const auto before = BytesReadSoFar();
    const GameFolder listing = ListGameFolder(folder.Path());
    const auto after = BytesReadSoFar();
    ASSERT_EQ(listing.Files.size(), Entries);
    if (!before || !after) {
        GTEST_SKIP() << "the kernel counts no bytes read";
    }
    EXPECT_LT(*after - *before, manifestSize + ReadOverhead);
}

// One archive of many entries, hard-linked several times deep inside a folder: each link costs
// its manifest once and each row a few bytes, never a copy of the archive's long path.
TEST(FolderBoundsTest, LinksToALargeArchiveDeepInAFolderCostTheirManifestsNotAPathPerEntry) {
    constexpr std::uint32_t Entries = 20'000;
    constexpr int Links = 5;
    const testkit::TempFile top("");
    std::string deep = top.Path();
    for (int depth = 0; depth < 60; ++depth) {
        deep += "/a-folder-of-a-long-name-" + std::to_string(depth);
    }
    std::filesystem::create_directories(deep);
    testkit::FarWriter archive;
    for (std::uint32_t i = 0; i < Entries; ++i) {
        archive.Entry("objects/entry" + std::to_string(i) + ".iff", Bytes{});
    }
    archive.WriteTo(deep + "/Objects0.far");
    for (int link = 1; link < Links; ++link) {
        std::filesystem::create_hard_link(deep + "/Objects0.far",
                                          deep + "/Objects" + std::to_string(link) + ".far");
    }
    const auto manifestBytes =
        static_cast<std::int64_t>(ReadFarManifest(deep + "/Objects0.far").Bytes.size());

    const bounds::PeakScope scope;
    const GameFolder listing = ListGameFolder(top.Path());
    const std::int64_t peak = scope.Peak();
    ASSERT_EQ(listing.Files.size(), std::size_t{Entries} * Links);
    const std::int64_t perArchive =
        manifestBytes + std::int64_t{Entries} * static_cast<std::int64_t>(sizeof(FarEntry));
    const std::int64_t rows = std::int64_t{Entries} * Links;
    // Every manifest kept and one more being read; the rows, their vector grown by doubling.
    EXPECT_LT(peak, (Links + 1) * perArchive +
                        2 * rows * static_cast<std::int64_t>(sizeof(GameFile)) + ReadOverhead)
        << "the path of " << deep.size() << " bytes";
}

} // namespace

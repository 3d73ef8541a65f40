/*
 * Checks how an archive, or a folder holding archives, is listed: row order, names, byte ranges,
 * damage notes, overrides and summary lines. The fixture writes one five-entry archive to a
 * temporary file, and the tests read it back through ReadArchiveListing or FindArchiveEntry.
 * Expected offsets come from building the same archive again in memory, so Archive() must give
 * identical results on every call.
 */
#include "archive/ArchiveListing.h"
#include "archive/ArchiveEntry.h"

#include "iff/FileSummary.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::FarWriter;

Bytes Iff(const std::string& label) {
    return testkit::IffWriter().Chunk("STR#", 1, label).Build();
}

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Entries in the reverse order of their bytes, a sub-folder name with each separator, a
// Windows-1252 name, a duplicate, and an entry whose sizes differ.
FarWriter Archive() {
    FarWriter archive;
    // The tests address rows by the order of these calls: 0 and 3 are the two chairs, 1 the lamp,
    // 2 the Windows-1252 name and 4 the damaged entry. Adding or moving an entry shifts those
    // numbers, and the counts in the expected summaries too.
    archive.Entry("chair.iff", Iff("chair"))
        .Entry("objects\\Lamp.iff", Iff("lamp"))
        .Entry("caf\xE9.txt", Text("menu"))
        .Entry("chair.iff", Iff("second chair"))
        .Entry({"broken.iff", Iff("broken"), {}, 7, {}, {}})
        .DataInReverseOrder();
    return archive;
}

class ArchiveListingTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so every test reads a freshly written
    // archive at its own path.
    ArchiveListingTest() { Archive().WriteTo(temp.Path()); }
    testkit::TempFile temp{".far"};
};

TEST_F(ArchiveListingTest, AnArchiveListsEveryEntryWithItsRangeAndDamage) {
    const ArchiveListing listing = ReadArchiveListing(temp.Path());
    const FarWriter written = Archive();
    ASSERT_FALSE(listing.IsFolder());
    ASSERT_EQ(listing.Count(), 5U);
    // NameText gives UTF-8 and StoredName the raw bytes: the single byte E9 becomes C3 A9.
    EXPECT_EQ(listing.NameText(2), "caf\xC3\xA9.txt");
    EXPECT_EQ(listing.StoredName(2), "caf\xE9.txt");
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_FALSE(listing.Damaged(row));
        EXPECT_EQ(listing.Note(row), "");
        EXPECT_EQ(listing.Offset(row), written.DataOffsetOf(row));
        const FileSpan span = listing.Span(row);
        EXPECT_EQ(span.Path, temp.Path());
        EXPECT_EQ(span.Offset, written.DataOffsetOf(row));
        EXPECT_EQ(span.Length, listing.Size(row));
        EXPECT_EQ(span.Entry, listing.StoredName(row));
    }
    EXPECT_TRUE(listing.Damaged(4));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the note free.
    EXPECT_EQ(listing.Note(4).rfind("damaged: its two sizes differ", 0), 0U) << listing.Note(4);
    EXPECT_EQ(listing.ArchiveText(0), "") << "one archive names none";

    const auto summary = listing.SummaryLines();
    // Stops the test before the indexing below could run past the end. The line at index 3 is not
    // compared.
    ASSERT_GE(summary.size(), 6U);
    EXPECT_EQ(summary[0], "--Archive--");
    EXPECT_EQ(summary[1], "File Name: " + temp.Path());
    EXPECT_EQ(summary[2], "Size: " + BytesAndKilobytes(fs::file_size(temp.Path())));
    EXPECT_EQ(summary[4], "Entries: 5");
    EXPECT_EQ(summary[5], "Damaged Entries: 1");
}

TEST_F(ArchiveListingTest, RowsAreFoundByTheirNameAsTextWithEitherSeparator) {
    const ArchiveListing listing = ReadArchiveListing(temp.Path());
    EXPECT_EQ(listing.FindRow("chair.iff"), 0U) << "the first of two";
    EXPECT_EQ(listing.FindRow("objects/Lamp.iff"), 1U);
    EXPECT_EQ(listing.FindRow("objects\\Lamp.iff"), 1U);
    EXPECT_EQ(listing.FindRow("caf\xC3\xA9.txt"), 2U);
    EXPECT_EQ(listing.FindRow("objects/lamp.iff"), std::nullopt) << "letter case counts";
    EXPECT_EQ(listing.FindRow("Lamp.iff"), std::nullopt);
    // The same error type covers two cases: no row has the name, or the row exists but is damaged.
    EXPECT_THROW((void)listing.RowNamed("nothing.iff"), ArchiveEntryError);
    EXPECT_THROW((void)listing.RowNamed("broken.iff"), ArchiveEntryError);

    const FileSpan lamp = FindArchiveEntry(temp.Path(), "objects/Lamp.iff");
    EXPECT_EQ(lamp.Offset, Archive().DataOffsetOf(1));
    // The lookup used a forward slash, but the span's name keeps the backslash stored in the
    // archive.
    EXPECT_EQ(lamp.Name(), temp.Path() + "/objects\\Lamp.iff");
    EXPECT_THROW(FindArchiveEntry(temp.Path() + ".missing", "chair.iff"), FileOpenError);
    testkit::TempFile iff;
    testkit::WriteFile(iff.Path(), Iff("not an archive"));
    EXPECT_THROW(FindArchiveEntry(iff.Path(), "chair.iff"), ArchiveFormatError);
}

TEST_F(ArchiveListingTest, AFolderListsItsArchivesEntriesBelowItAndWhatOverridesThem) {
    testkit::TempFile folder{""};
    const fs::path root(folder.Path());
    fs::create_directories(root / "GameData/Objects");
    fs::create_directories(root / "Downloads");
    fs::copy_file(temp.Path(), root / "GameData/Objects/Objects.far");
    // Differs from the archive's lamp in letter case and folder and still overrides it, so
    // overriding goes by the last name part without regard to case, unlike FindRow.
    testkit::WriteFile((root / "Downloads/LAMP.IFF").string(), Iff("loose lamp"));

    const ArchiveListing listing = ReadArchiveListing(folder.Path());
    ASSERT_TRUE(listing.IsFolder());
    // The loose file comes first as row 0 and the archive's five entries follow in their own
    // order, so the lamp moves from row 1 to 2 and the damaged entry from 4 to 5.
    ASSERT_EQ(listing.Count(), 6U);
    EXPECT_FALSE(listing.InArchive(0));
    EXPECT_EQ(listing.NameText(0), "Downloads/LAMP.IFF");
    EXPECT_EQ(listing.ArchiveText(0), "");
    EXPECT_EQ(listing.Span(0).Name(), (root / "Downloads/LAMP.IFF").string());
    EXPECT_EQ(listing.NameText(2), "objects\\Lamp.iff");
    EXPECT_EQ(listing.ArchiveText(2), "GameData/Objects/Objects.far");
    EXPECT_EQ(listing.Note(2), "overridden by Downloads/LAMP.IFF");
    // The second chair.iff in the same archive does not count as overriding the first.
    EXPECT_EQ(listing.Note(1), "");
    EXPECT_EQ(listing.Note(5).rfind("damaged: ", 0), 0U);
    EXPECT_EQ(listing.Span(2).Name(),
              (root / "GameData/Objects/Objects.far").string() + "/objects\\Lamp.iff");

    const auto summary = listing.SummaryLines();
    const std::vector<std::string> expected = {"--Folder--",         "Folder: " + folder.Path(),
                                               "IFF Files: 1",       "Archives With Entries: 1",
                                               "Archive Entries: 5", "Overridden Entries: 1",
                                               "Damaged Entries: 1"};
    // Comparing the whole list also fixes the order of the lines and rules out extra ones.
    EXPECT_EQ(summary, expected);
}

TEST(ReadArchiveListing, SaysWhatAFileIsWhenItIsNoArchiveOfThisGame) {
    testkit::TempFile file;
    testkit::WriteFile(file.Path(), testkit::DbpfPackage());
    // EXPECT_THROW would check only the type; catching the error by hand lets the test compare its
    // message as well.
    try {
        (void)ReadArchiveListing(file.Path());
        ADD_FAILURE() << "a package is no archive";
    } catch (const ArchiveFormatError& error) {
        EXPECT_STREQ(error.what(), "This is a DBPF package, not a file of this game");
    }
    EXPECT_THROW((void)ReadArchiveListing(file.Path() + ".missing"), FileOpenError);
}

} // namespace

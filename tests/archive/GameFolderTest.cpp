/*
 * Checks what listing a game folder gives, on a real folder tree that the fixture builds afresh
 * for each of its tests. Loose IFF files and the entries of FAR archives become rows of one list,
 * and an archive entry can point to the loose file that takes its place. The tests compare that
 * list whole, follow the progress calls through the walk and the reading of files, stop it
 * half-way, and lower its limits. The last test tries the override rule on single pairs of names,
 * without any folder.
 */
#include "archive/GameFolder.h"

#include "iff/FileSummary.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;

// The label tells the files apart by content, though not by size: files made here are equally
// long, which the offset check relies on.
Bytes Iff(const std::string& label) {
    return testkit::IffWriter().Chunk("STR#", 1, label).Build();
}

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// A game folder on disk: archives with sub-folder names, loose files that take the place of
// some entries, files the listing leaves out, a link back to the top.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Root() / "GameData/Objects");
        fs::create_directories(Root() / "Downloads/deep/er");
        fs::create_directories(Root() / "old");
        // The first two names, 9 and 16 bytes long, make up the manifest byte limit in a later
        // test, so changing their order or spelling here changes that sum.
        testkit::FarWriter()
            .Entry("chair.iff", Iff("chair"))
            .Entry("Objects\\Lamp.IFF", Iff("lamp"))
            .Entry("table.iff", Iff("table"))
            .Entry("sub/dir\\lamp.iff", Iff("second lamp"))
            .Entry("lamp.iff.old", Iff("old lamp"))
            .Entry("readme.txt", Text("not an IFF"))
            .WriteTo(Path("GameData/Objects/Objects.far"));
        testkit::WriteFile(Path("GameData/Objects/LAMP.iff"), Iff("loose lamp"));
        // Same base name as Downloads/chair.iff, in another letter case and a deeper folder; both
        // match the chair entry, and the one listed first is the one reported.
        testkit::WriteFile(Path("Downloads/deep/er/Chair.Iff"), Iff("loose chair"));
        testkit::WriteFile(Path("Downloads/chair.iff"), Iff("first loose chair"));
        // Named like an entry, but not an IFF file: neither listed nor overriding.
        testkit::WriteFile(Path("Downloads/table.iff"), Text("a text"));
        testkit::WriteFile(Path("music.wav"), Text("RIFF....WAVE"));
        // An archive that cannot be read yields a line in Problems and no rows; the DBPF package
        // next to it yields neither.
        testkit::FarWriter().Version(3).Entry("x", Text("y")).WriteTo(Path("old/older.far"));
        testkit::WriteFile(Path("old/package.dat"), testkit::DbpfPackage());
        fs::create_directory_symlink(Root(), Root() / "loop");
        fs::create_symlink(Root() / "Downloads/chair.iff", Root() / "linked.iff");
        fs::create_symlink(Root() / "nowhere", Root() / "dangling.iff");
        // Opening a pipe would wait for a writer for ever.
        ASSERT_EQ(::mkfifo(Path("pipe.iff").c_str(), 0600), 0);
    }

    fs::path Root() const { return fs::path(temp.Path()); }
    std::string Path(const std::string& relative) const { return (Root() / relative).string(); }

    testkit::TempFile temp{""};
};

struct Row {
    std::string Name;
    std::string Path;
    bool InArchive;
    std::string OverriddenBy;

    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const GameFolder& listing) {
    std::vector<Row> rows;
    for (std::size_t row = 0; row < listing.Files.size(); ++row) {
        // Row 0 is a valid answer, and here Downloads/chair.iff is row 0, so it is the presence of
        // a value that is tested, not the number.
        const auto loose = listing.OverriddenBy(row);
        rows.push_back({std::string(listing.Name(row)), listing.Path(row), listing.InArchive(row),
                        loose ? std::string(listing.Name(*loose)) : ""});
    }
    return rows;
}

TEST_F(GameFolderTest, ListsLooseIffFilesAndArchiveEntriesWithTheirOverrides) {
    const GameFolder listing = ListGameFolder(temp.Path());
    const std::string archive = Path("GameData/Objects/Objects.far");
    // Rows come in the order of their files' paths, and an archive's entries stand at its place in
    // manifest order. table.iff has no override since the loose file of that name is a text, and
    // lamp.iff.old has none since the whole base name must match.
    const std::vector<Row> expected = {
        {"Downloads/chair.iff", Path("Downloads/chair.iff"), false, ""},
        {"Downloads/deep/er/Chair.Iff", Path("Downloads/deep/er/Chair.Iff"), false, ""},
        {"GameData/Objects/LAMP.iff", Path("GameData/Objects/LAMP.iff"), false, ""},
        {"chair.iff", archive, true, "Downloads/chair.iff"},
        {"Objects\\Lamp.IFF", archive, true, "GameData/Objects/LAMP.iff"},
        {"table.iff", archive, true, ""},
        {"sub/dir\\lamp.iff", archive, true, "GameData/Objects/LAMP.iff"},
        {"lamp.iff.old", archive, true, ""},
        {"readme.txt", archive, true, ""},
        {"linked.iff", Path("linked.iff"), false, ""},
    };
    EXPECT_EQ(Rows(listing), expected);
    EXPECT_FALSE(listing.Cancelled);
    EXPECT_EQ(listing.Problems,
              std::vector<std::string>{Path("old/older.far") +
                                       ": FAR archive version 3 is not supported"});

    // Each row is the byte range of its file that holds it.
    EXPECT_EQ(listing.Size(5), static_cast<std::int64_t>(Iff("table").size()));
    // The labels have a fixed width, so every entry before it has its size.
    EXPECT_EQ(listing.Offset(5), 16 + 2 * listing.Size(5));
    EXPECT_EQ(listing.Offset(0), 0);
    EXPECT_EQ(listing.Size(0), static_cast<std::int64_t>(Iff("first loose chair").size()));
}

TEST_F(GameFolderTest, ReportsProgressAndStopsWhenCancelled) {
    std::vector<FolderProgress> seen;
    const GameFolder whole = ListGameFolder(temp.Path(), [&](const FolderProgress& progress) {
        seen.push_back(progress);
        return true;
    });
    // Seven folders are walked (the link back to the top is not followed), then the nine
    // regular files read; the pipe and the dangling link are left alone.
    ASSERT_EQ(seen.size(), 7U + 9U + 1U);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(seen[i].Done, i + 1);
        EXPECT_EQ(seen[i].Total, 0U);
    }
    for (std::size_t i = 0; i <= 9; ++i) {
        EXPECT_EQ(seen[7 + i].Done, i);
        EXPECT_EQ(seen[7 + i].Total, 9U);
    }

    const GameFolder stopped = ListGameFolder(temp.Path(), [](const FolderProgress& progress) {
        // Total is 0 during the walk, so this lets the walk finish and stops at the third call of
        // the reading, Done = 2, when two files have been read.
        return progress.Total == 0 || progress.Done < 2;
    });
    EXPECT_TRUE(stopped.Cancelled);
    ASSERT_EQ(stopped.Files.size(), 2U);
    EXPECT_EQ(stopped.Name(1), "Downloads/deep/er/Chair.Iff");
    EXPECT_LT(stopped.Files.size(), whole.Files.size());

    const GameFolder walkStopped =
        ListGameFolder(temp.Path(), [](const FolderProgress&) { return false; });
    EXPECT_TRUE(walkStopped.Cancelled);
    EXPECT_TRUE(walkStopped.Files.empty());
}

// The listing keeps no more than its limits, whatever the folder holds, and says what it left.
TEST_F(GameFolderTest, WhatIsPastTheFoldersLimitsIsLeftOutWithALine) {
    const std::string archive = Path("GameData/Objects/Objects.far");
    // Three loose files come before the archive in the list, and linked.iff after it. With 4 rows
    // one entry fits; with 9 all six entries do and linked.iff is left out; with 4 + 32 + 9 + 16 =
    // 61 manifest bytes the first two names fit, which makes 3 + 2 + 1 = 6 rows.
    const struct {
        const char* What;
        FolderLimits Limits;
        std::size_t Rows;
        std::string Problem;
    } cases[] = {
        {"rows: three loose files and one entry",
         {4, MaxFolderManifestBytes, 100, 1 << 20},
         4,
         archive + ": the folder holds more entries than a listing keeps; only 1 of its 6 "
                   "entries are listed"},
        {"rows: a loose file after them",
         {9, MaxFolderManifestBytes, 100, 1 << 20},
         9,
         Path("linked.iff") + ": the folder holds more files than a listing keeps; not listed"},
        {"manifest bytes: the first two names",
         {100, 4 + 2 * 16 + 9 + 16, 100, 1 << 20},
         6,
         archive + ": the folder holds more entries than a listing keeps; only 2 of its 6 "
                   "entries are listed"},
        {"files found",
         {100, MaxFolderManifestBytes, 2, 1 << 20},
         0,
         temp.Path() + ": the folder holds more files than a listing reads; only the first 2 "
                       "found are read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const GameFolder listing = ListGameFolder(temp.Path(), nullptr, c.Limits);
        // 0 means the count is not checked: with two files read, it depends on which two are found
        // first.
        if (c.Rows != 0) {
            EXPECT_EQ(listing.Files.size(), c.Rows);
        }
        EXPECT_NE(std::find(listing.Problems.begin(), listing.Problems.end(), c.Problem),
                  listing.Problems.end())
            << ::testing::PrintToString(listing.Problems);
    }
}

TEST_F(GameFolderTest, AFolderThatCannotBeOpenedIsAnOpenError) {
    EXPECT_THROW(ListGameFolder(Path("missing")), FileOpenError);
    EXPECT_THROW(ListGameFolder(Path("music.wav")), FileOpenError);
}

// Saved houses are IFF 2.0 files; a file of another version is not listed.
TEST(GameFolderVersions, ListsIff20FilesBesideIff25Ones) {
    const testkit::TempFile folder("");
    const fs::path root(folder.Path());
    fs::create_directory(root);
    testkit::WriteFile((root / "House01.iff").string(),
                       testkit::IffWriter().Version20().Chunk("HOUS", 128, "house").Build());
    testkit::WriteFile(
        (root / "Other.iff").string(),
        testkit::IffWriter().Signature("IFF FILE 2.6:TYPE FOLLOWED BY SIZE").Build());
    testkit::WriteFile((root / "Object.iff").string(), Iff("object"));
    const GameFolder listed = ListGameFolder(folder.Path());
    std::vector<std::string> names;
    for (std::size_t row = 0; row < listed.Files.size(); ++row) {
        names.emplace_back(listed.Name(row));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"House01.iff", "Object.iff"}));
}

// The entry's base name starts after its last slash of either kind, so chairs/ has an empty one
// and does not match. In the last pair CAF and caf agree, as letters from A to Z do; only the
// capital accented letter keeps the two names apart.
TEST(OverrideRule, ComparesTheLastPartWithTheEntrysBaseNameIgnoringTheCaseOfAToZ) {
    const struct {
        const char* Loose;
        const char* Entry;
        bool Overrides;
    } cases[] = {
        {"chair.iff", "chair.iff", true},
        {"CHAIR.IFF", "objects/Chair.iff", true},
        {"chair.iff", "objects\\sub\\CHAIR.iff", true},
        {"chair.iff", "chair.iff.bak", false},
        {"chair.iff", "chair", false},
        {"chair", "chair.iff", false},
        {"chair.iff", "chairs/", false},
        {"Caf\xC3\xA9.iff", "caf\xE9.IFF", true},  // the entry's Windows-1252 read as UTF-8
        {"CAF\xC3\x89.iff", "caf\xE9.iff", false}, // letters beyond A to Z match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Loose) + " / " + c.Entry);
        EXPECT_EQ(OverridesEntry(c.Loose, c.Entry), c.Overrides);
    }
}

} // namespace

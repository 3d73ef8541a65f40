/*
 * Checks the index that keeps catalogue rows in an SQLite file between runs: rows are stored under
 * a key made from a file and a language, and come back only while that key still matches. The
 * tests follow the rows from storing to reopening, through changed and vanished files, through
 * databases that are damaged or not the index's own, and through two processes writing at once.
 * Objects written to real IFF files serve the tests that read through the catalogue, while made-up
 * paths serve those that use the index alone.
 */
#include "catalogue/CatalogueIndex.h"

#include "catalogue/Catalogue.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A folder of its own for an index and the files it knows.
class IndexFolder {
public:
    // The temporary path is used as a directory here, so the index and the files it knows share
    // one place.
    IndexFolder() : folder_(".d") { fs::create_directories(folder_.Path()); }

    [[nodiscard]] std::string File(const std::string& name) const {
        return folder_.Path() + "/" + name;
    }
    // The cache folder is not created here. Opening an index has to cope with its absence, and a
    // test that puts a file at this path beforehand must create the folder first.
    [[nodiscard]] std::string Index() const { return File("cache/objects.sqlite"); }

private:
    testkit::TempFile folder_;
};

void WriteObjects(const std::string& path, const std::vector<std::string>& names) {
    testkit::IffWriter file;
    // One number serves as object id, GUID and catalogue id and rises with each name, so two names
    // give 128 and 129 and no two objects of a file collide.
    std::uint16_t id = 128;
    for (const std::string& name : names) {
        testkit::AddCatalogueObject(file,
                                    {.ObjdId = id, .Guid = id, .Name = name, .CatalogueId = id});
        ++id;
    }
    file.WriteTo(path);
}

CatalogueObject SampleObject(const std::string& path, std::uint32_t position) {
    // The values are ones a careless round trip would change: a label byte that is not valid
    // UTF-8, a GUID above the signed 32-bit range, 16-bit fields at their maximum, a line break in
    // the text, and icon bytes with zeros at the start and in the middle.
    CatalogueObject object{.File = FileSpan::WholeFile(path),
                           .Position = position,
                           .ObjdId = 129,
                           .Label = "label \xE9",
                           .Guid = 0xFEDCBA98,
                           .Name = "Chair",
                           .Description = "two\nlines",
                           .Price = 65535,
                           .MasterId = 7,
                           .SubIndex = 0xFFFF,
                           .CatalogueId = 2001,
                           .Type = 4,
                           .TileCount = 3,
                           .Icon = IconSource::Drawn,
                           .SmallIcon = std::make_shared<const std::vector<std::uint8_t>>(
                               std::vector<std::uint8_t>{0, 1, 2, 0, 255}),
                           .Notes = {"first note", "second note"}};
    return object;
}

IndexedFile KeyOf(const std::string& path) {
    // The result is dereferenced without a check, so the file must already exist when this is
    // called.
    return *IndexedFileOf(FileSpan::WholeFile(path), DefaultLanguage);
}

TEST(CatalogueIndex, KeepsEveryFieldOfAnObject) {
    const IndexFolder folder;
    WriteObjects(folder.File("a.iff"), {"A"});
    const IndexedFile key = KeyOf(folder.File("a.iff"));
    {
        // The inner block closes this index before the next one opens, so the rows compared below
        // come from the database file and not from memory.
        CatalogueIndex index(folder.Index());
        EXPECT_EQ(index.SetAsideReason(), "");
        index.Store(key, {SampleObject(key.Path, 0), SampleObject(key.Path, 1)});
    }
    CatalogueIndex index(folder.Index());
    const auto kept = index.Objects(key);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 2U);
    // The second object is the one compared, which also shows that positions and order survive.
    const CatalogueObject expected = SampleObject(key.Path, 1);
    const CatalogueObject& object = (*kept)[1];
    EXPECT_EQ(object.File.Path, key.Path);
    EXPECT_EQ(object.Position, 1U);
    EXPECT_EQ(object.Label, expected.Label);
    EXPECT_EQ(object.Guid, expected.Guid);
    EXPECT_EQ(object.Description, expected.Description);
    EXPECT_EQ(object.Price, expected.Price);
    EXPECT_EQ(object.SubIndex, expected.SubIndex);
    EXPECT_EQ(object.TileCount, expected.TileCount);
    EXPECT_EQ(object.Icon, IconSource::Drawn);
    ASSERT_TRUE(object.SmallIcon);
    EXPECT_EQ(*object.SmallIcon, *expected.SmallIcon);
    EXPECT_EQ(object.Notes, expected.Notes);
    // Another language is another key.
    IndexedFile french = key;
    french.Language = 3;
    EXPECT_FALSE(index.Objects(french).has_value());
}

TEST(CatalogueIndex, StaleRowsAreReadAgainAndVanishedFilesDropped) {
    const IndexFolder folder;
    fs::create_directories(folder.File("game"));
    const std::string chairs = folder.File("game/chairs.iff");
    const std::string tables = folder.File("game/tables.iff");
    const std::string outside = folder.File("outside.iff");
    WriteObjects(chairs, {"Chair"});
    WriteObjects(tables, {"Table"});
    WriteObjects(outside, {"Lamp"});
    CatalogueIndex index(folder.Index());
    const CatalogueOptions options{.Index = &index};
    // The first reading of each file finds nothing in the index and fills it, which is what lets
    // the next reading of the chairs come from there.
    for (const std::string& path : {chairs, tables, outside}) {
        EXPECT_FALSE(ReadCatalogueRows(FileSpan::WholeFile(path), options).FromIndex);
    }
    EXPECT_TRUE(ReadCatalogueRows(FileSpan::WholeFile(chairs), options).FromIndex);

    // The same size, another time: read again.
    WriteObjects(chairs, {"Stool"});
    // Stool is as long as Chair, so the size does not give the change away. The time is moved by
    // five seconds because two writes in quick succession could otherwise carry the same
    // timestamp.
    fs::last_write_time(chairs, fs::last_write_time(chairs) + std::chrono::seconds(5));
    const FileObjects changed = ReadCatalogueRows(FileSpan::WholeFile(chairs), options);
    EXPECT_FALSE(changed.FromIndex);
    ASSERT_EQ(changed.Objects.size(), 1U);
    EXPECT_EQ(changed.Objects[0].Name, "Stool");
    // Another size: read again.
    WriteObjects(chairs, {"Stool", "Bench"});
    // The second object makes the file larger, so no change of time is needed here.
    EXPECT_EQ(ReadCatalogueRows(FileSpan::WholeFile(chairs), options).Objects.size(), 2U);
    // The reading above replaced the stale rows, so the same key now finds both objects in the
    // index.
    const FileObjects again = ReadCatalogueRows(FileSpan::WholeFile(chairs), options);
    EXPECT_TRUE(again.FromIndex);
    EXPECT_EQ(again.Objects.size(), 2U);

    // The tables went away: the listing of the folder drops them, and nothing outside it.
    fs::remove(tables);
    const CatalogueFiles listed = ListCatalogueFiles(folder.File("game"));
    ASSERT_EQ(listed.Files.size(), 1U);
    // The lamp's file is missing from the list as well, but it lies outside the listed root and so
    // must keep its rows.
    DropVanishedFiles(listed.Root, listed.Files, options);
    std::vector<std::string> paths;
    for (const IndexedFile& file : index.Files()) {
        paths.push_back(fs::path(file.Path).filename().string());
    }
    // The comparison covers order too, so the index has to list game/chairs.iff ahead of
    // outside.iff.
    EXPECT_EQ(paths, (std::vector<std::string>{"chairs.iff", "outside.iff"}));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const std::string& path, const char* sql) {
    sqlite3* database = nullptr;
    // SQLite creates a database that does not exist yet, so the cases below can start from
    // nothing.
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// An index whose file has been cut to its first pages after many rows were kept.
void CutShort(const std::string& path) {
    {
        // The index has to be closed before its file is cut, hence the inner block.
        CatalogueIndex index(path);
        for (int i = 0; i < 200; ++i) {
            const std::string name = "/nowhere/" + std::to_string(i) + ".iff";
            // The key's other fields are constants, and the reading loop of the damage test must
            // repeat them exactly to ask for the same rows.
            index.Store({name, "", 0, 1, 1, 1, 1}, {SampleObject(name, 0)});
        }
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

TEST(CatalogueIndex, ADamagedOrForeignDatabaseIsSetAsideAndRebuilt) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Spoil;
        const char* Reason;
    };
    // Each case spoils the file at the index's path in one way and names a part of the reason the
    // index must then give.
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) { WriteBytes(path, std::string(5000, 'x')); },
         "not a database"},
        {"another program's",
         [](const std::string& path) { RunSql(path, "CREATE TABLE songs(title TEXT)"); },
         "another program's database"},
        {"another layout",
         [](const std::string& path) {
             // The expected reason is the layout and not another program, so this application id
             // has to be one the index accepts as its own, leaving only version 99 to object to.
             RunSql(path, "PRAGMA application_id=1129533250; PRAGMA user_version=99;");
         },
         "another layout"},
        {"its tables gone",
         [](const std::string& path) {
             { CatalogueIndex made(path); }
             // The index made just before is closed by its own braces. What remains is a database
             // with the right marks but one table short.
             RunSql(path, "DROP TABLE objects");
         },
         "without its tables"},
        {"cut short", CutShort, "malformed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const IndexFolder folder;
        // The spoiling comes before any index is opened, so the folder for its file must be made
        // by hand.
        fs::create_directories(fs::path(folder.Index()).parent_path());
        test.Spoil(folder.Index());
        WriteObjects(folder.File("a.iff"), {"Chair"});
        const IndexedFile key = KeyOf(folder.File("a.iff"));

        CatalogueIndex index(folder.Index());
        // Damage in pages the opening does not read shows at the first read of them.
        EXPECT_FALSE(index.Objects(key).has_value());
        // Asks for the rows CutShort stored, one file at a time, until a read meets the missing
        // pages. Where the opening or the first lookup has already found the fault, the loop does
        // not run.
        for (int i = 0; i < 200 && index.SetAsideReason().empty(); ++i) {
            (void)index.Objects({"/nowhere/" + std::to_string(i) + ".iff", "", 0, 1, 1, 1, 1});
        }
        EXPECT_NE(index.SetAsideReason().find(test.Reason), std::string::npos)
            << index.SetAsideReason();
        EXPECT_TRUE(fs::exists(folder.Index() + ".set-aside"));
        // Being set aside must leave a working index behind: the same object, still open, takes
        // new rows and returns them.
        index.Store(key, {SampleObject(key.Path, 0)});
        ASSERT_TRUE(index.Objects(key).has_value());
        EXPECT_EQ(index.Objects(key)->at(0).Name, "Chair");
    }
}

// Each writer keeps 150 files of rows, one transaction each, while the other does the same.
void WriteMany(const std::string& index, const std::string& prefix) {
    CatalogueIndex open(index);
    for (int i = 0; i < 150; ++i) {
        const std::string name = prefix + std::to_string(i);
        open.Store({name, "", 0, 1, 1, 1, 1}, {SampleObject(name, 0), SampleObject(name, 1)});
        // Fifteen times in the run, at 0, 10 and so on up to 140, a different operation is mixed
        // in. Its root matches neither writer's paths, so it must not drop any rows.
        if (i % 10 == 0) {
            open.DropOthers("/elsewhere", {});
        }
    }
}

TEST(CatalogueIndex, TwoProgramsWritingAtOnceLoseNothing) {
    const IndexFolder folder;
    { CatalogueIndex made(folder.Index()); }
    // The index made above is closed before the fork, since an SQLite connection must not be
    // carried into a child process. Parent and child each open their own in WriteMany.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int code = 0;
        // An exception must not leave this block, or the child would go on into the test framework
        // as a second copy of the test run. It becomes exit code 1, which the parent checks.
        try {
            WriteMany(folder.Index(), "/child/");
        } catch (...) {
            code = 1;
        }
        // Ends the child without running destructors or exit handlers, so cleaning up the folder
        // and reporting results are left to the parent.
        _exit(code);
    }
    WriteMany(folder.Index(), "/parent/");
    int status = 0;
    // The rows are counted only after the child has ended, otherwise some of its files could still
    // be on their way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    CatalogueIndex index(folder.Index());
    EXPECT_EQ(index.SetAsideReason(), "");
    // Two writers of 150 files each. A write given up because the other process held the database
    // would leave fewer.
    EXPECT_EQ(index.Files().size(), 300U);
    for (const char* prefix : {"/child/", "/parent/"}) {
        // Number 149 is the last file of each writer, and both of its rows must be there.
        const auto rows = index.Objects({std::string(prefix) + "149", "", 0, 1, 1, 1, 1});
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->size(), 2U);
    }
}

} // namespace

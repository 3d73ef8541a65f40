/*
 * Checks that OutputFolder writes files whole and keeps writes inside the folder the user chose.
 * Paths below that folder go through MakeFolder or Folder, which return an object to write with,
 * and WriteFile then hands a sink to a callback that supplies the contents and reports success.
 * The fixture puts a second folder beside the chosen one, with a known file in it, and tests aim
 * symbolic links at it: a write that followed one would change its listing or that file's text.
 * Other tests make writes fail or swap names while a callback runs.
 */
#include "iff/OutputFolder.h"

#include "testkit/FailingWrites.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so an empty result does not prove
    // that the file exists.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, hidden ones included, as one line that reads well in a failure.
std::string Entries(const fs::path& folder) {
    std::string names;
    // Entries come in no particular order, so comparing the result with a fixed text is dependable
    // just for a folder with a single entry.
    for (const auto& entry : fs::directory_iterator(folder)) {
        names += (names.empty() ? "" : ", ") + entry.path().filename().string();
    }
    return names;
}

FileContents Writing(const std::string& text) {
    // The text is copied into the callback, which can therefore outlive the argument.
    return [text](FileSink& sink) {
        return sink.Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    };
}

// A chosen folder and, beside it, a folder that nothing may ever be written into.
class OutputFolderTest : public ::testing::Test {
protected:
    OutputFolderTest() {
        fs::create_directories(Chosen());
        fs::create_directories(Elsewhere());
        WriteText(Elsewhere() / "target", "theirs");
    }
    [[nodiscard]] fs::path Chosen() const { return fs::path(top.Path()) / "chosen"; }
    [[nodiscard]] fs::path Elsewhere() const { return fs::path(top.Path()) / "elsewhere"; }
    void ExpectElsewhereUntouched() const {
        EXPECT_EQ(Entries(Elsewhere()), "target");
        EXPECT_EQ(Contents(Elsewhere() / "target"), "theirs");
    }

    testkit::TempFile top{""};
};

TEST_F(OutputFolderTest, WritesFilesWholeInFoldersItMakesAndReplacesEarlierOnes) {
    const OutputFolder chosen(Chosen().string());
    // MakeFolder creates the missing levels, Folder then reaches the same place once it exists,
    // and an empty name stands for the chosen folder itself.
    chosen.MakeFolder("a/b").WriteFile("one.bin", Writing("first"));
    chosen.Folder("a/b").WriteFile("one.bin", Writing("second"));
    chosen.MakeFolder("").WriteFile("empty", Writing(""));
    EXPECT_EQ(Contents(Chosen() / "a/b/one.bin"), "second");
    EXPECT_EQ(Entries(Chosen() / "a/b"), "one.bin") << "no temporary file is left";
    EXPECT_TRUE(fs::is_regular_file(Chosen() / "empty"));
    EXPECT_EQ(fs::file_size(Chosen() / "empty"), 0U);
    // A large file goes out through the sink's buffer in many pieces.
    const std::string large(300'000, 'x');
    chosen.WriteFile("large", Writing(large));
    EXPECT_EQ(Contents(Chosen() / "large"), large);
}

TEST_F(OutputFolderTest, AReplacedFileKeepsItsPermissions) {
    const OutputFolder chosen(Chosen().string());
    // Each mode includes write permission for the owner, which the next round needs to put the old
    // text back.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        SCOPED_TRACE(mode);
        WriteText(Chosen() / "old", "old");
        fs::permissions(Chosen() / "old", static_cast<fs::perms>(mode));
        chosen.WriteFile("old", Writing("new"));
        EXPECT_EQ(Contents(Chosen() / "old"), "new");
        struct stat info {};
        ASSERT_EQ(::stat((Chosen() / "old").c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries and keeps the permission
        // bits with setuid, setgid and sticky.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(OutputFolderTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const OutputFolder chosen(Chosen().string());
    WriteText(Chosen() / "old", "the old file, which must survive");
    // The first callback reports failure itself after writing nothing; the second runs into the
    // limit, with 262,144 bytes against 64. Both must end in the same error.
    const std::vector<std::pair<const char*, FileContents>> failures = {
        {"the writer fails", [](FileSink& sink) { return sink.Write({}) && false; }},
        {"the disk refuses a byte more", Writing(std::string(256 * 1024, 'n'))},
    };
    for (const auto& [what, contents] : failures) {
        SCOPED_TRACE(what);
        const testkit::FileSizeLimit limit(64);
        try {
            chosen.WriteFile("old", contents);
            ADD_FAILURE() << "the write did not fail";
        } catch (const FileWriteError& error) {
            EXPECT_STREQ(error.what(), "Stream write error");
        }
        EXPECT_EQ(Entries(Chosen()), "old");
        EXPECT_EQ(Contents(Chosen() / "old"), "the old file, which must survive");
    }
}

TEST_F(OutputFolderTest, NoLinkIsFollowedAndNothingButPlainNamesIsTaken) {
    fs::create_directory_symlink(Elsewhere(), Chosen() / "linked");
    fs::create_symlink(Elsewhere() / "target", Chosen() / "file-link");
    // The target does not exist, so following this link would create it in the other folder, where
    // the check for "missing" would find it.
    fs::create_symlink(Elsewhere() / "missing", Chosen() / "dangling");
    fs::create_directories(Chosen() / "folder");
    WriteText(Chosen() / "plain", "mine");
    const std::string chosen = Chosen().string();
    struct Refusal {
        const char* folder;
        const char* file;
        std::string error;
    };
    // For linked/deeper the error names the first level, so the walk stops at the link before it
    // goes further. The path folder/.. would lead back into the chosen folder and is still
    // refused: the name is judged, not where it leads.
    const std::vector<Refusal> refusals = {
        {"linked", "x", chosen + "/linked is a symbolic link; it is not followed"},
        {"linked/deeper", "x", chosen + "/linked is a symbolic link; it is not followed"},
        {"", "file-link", chosen + "/file-link is a symbolic link; it is not followed"},
        {"", "dangling", chosen + "/dangling is a symbolic link; it is not followed"},
        {"", "folder", chosen + "/folder is a folder"},
        {"plain", "x", chosen + "/plain is not a folder"},
        {"folder/..", "x", "Not a plain folder name: folder/.."},
        {"folder//x", "x", "Not a plain folder name: folder//x"},
        {"", "..", "Not a plain file name: " + chosen + "/.."},
        {"", "a/b", "Not a plain file name: " + chosen + "/a/b"},
    };
    const OutputFolder folder(chosen);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(std::string(refusal.folder) + " " + refusal.file);
        try {
            folder.MakeFolder(refusal.folder).WriteFile(refusal.file, Writing("x"));
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.what(), refusal.error);
        }
    }
    ExpectElsewhereUntouched();
    EXPECT_FALSE(fs::exists(Elsewhere() / "missing"));
    EXPECT_TRUE(fs::is_symlink(Chosen() / "file-link")) << "the link itself stays";
    EXPECT_EQ(Contents(Chosen() / "plain"), "mine");
}

// What a process that may write in the chosen folder can do between a check by name and a
// write by name: swap a folder for a link to another place, while the file is being written.
TEST_F(OutputFolderTest, AFolderSwappedForALinkWhileAFileIsWrittenKeepsTheWriteInside) {
    // This object is made before the swap and has to stay tied to the folder it opened, whatever
    // that folder is called later.
    const OutputFolder sub = OutputFolder(Chosen().string()).MakeFolder("sub");
    sub.WriteFile("entry", [&](FileSink& sink) {
        fs::rename(Chosen() / "sub", Chosen() / "moved");
        fs::create_directory_symlink(Elsewhere(), Chosen() / "sub");
        return Writing("mine")(sink);
    });
    // By path, this name now leads to the other folder, which has a file called target; a lookup
    // by path would overwrite it.
    sub.WriteFile("target", Writing("mine too"));
    ExpectElsewhereUntouched();
    EXPECT_EQ(Contents(Chosen() / "moved/entry"), "mine");
    EXPECT_EQ(Contents(Chosen() / "moved/target"), "mine too");
    // A new lookup meets the link under the name sub and has to refuse it.
    EXPECT_THROW(static_cast<void>(OutputFolder(Chosen().string()).MakeFolder("sub")),
                 FileWriteError);
}

TEST_F(OutputFolderTest, ALinkSwappedInForTheFileIsReplacedNeverWrittenThrough) {
    const OutputFolder chosen(Chosen().string());
    chosen.WriteFile("entry", [&](FileSink& sink) {
        // The link appears after WriteFile has started, so a check made beforehand cannot catch
        // it; the finished file has to take over the name itself.
        fs::create_symlink(Elsewhere() / "target", Chosen() / "entry");
        return Writing("mine")(sink);
    });
    ExpectElsewhereUntouched();
    EXPECT_FALSE(fs::is_symlink(Chosen() / "entry"));
    EXPECT_EQ(Contents(Chosen() / "entry"), "mine");
}

TEST_F(OutputFolderTest, AChosenFolderThatIsMissingOrAFileCannotBeOpened) {
    EXPECT_THROW(OutputFolder((Chosen() / "missing").string()), FileWriteError);
    WriteText(Chosen() / "plain", "mine");
    EXPECT_THROW(OutputFolder((Chosen() / "plain").string()), FileWriteError);
    // The chosen folder itself may be a link: the user named it.
    fs::create_directory_symlink(Chosen(), fs::path(top.Path()) / "chosen-link");
    OutputFolder((fs::path(top.Path()) / "chosen-link").string()).WriteFile("x", Writing("y"));
    EXPECT_EQ(Contents(Chosen() / "x"), "y");
}

} // namespace

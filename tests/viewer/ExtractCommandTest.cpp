/*
 * Drives the archive panel's extract buttons against an archive full of awkward entry names and
 * checks what lands on disk. The fixture opens that archive, a test queues the folder to answer
 * with and clicks a button, and the outcome is read back from the result text, the collected
 * errors and the files found. An answer has to be queued before the click, because the checks run
 * as soon as the click returns. The last test skips the window and calls the span writer directly
 * on an archive that is shortened between two calls.
 */
#include "ArchivePanelFixture.h"

#include "console/Extraction.h"
#include "imageio/AtomicFile.h"
#include "viewer/ProgressWindow.h"

#include <QProgressDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::FarWriter;

// The digits passed here become an entry's whole content, so a file found on disk tells which
// entry it came from, whatever name it ended up with.
Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Contents(const fs::path& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string, not as an error.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file under the folder, by its path below it, with its contents.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // The iterator does not descend into linked folders by default, so files reachable only
    // through such a link are not listed.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // generic_string gives forward slashes on every platform, so the expected names can be
            // written one way.
            files[entry.path().lexically_relative(folder).generic_string()] =
                Contents(entry.path());
        }
    }
    return files;
}

// Names a stranger may store: ways out of the folder, a drive, control characters, a device,
// two that become one, and two that differ only in letter case.
FarWriter HostileArchive() {
    FarWriter archive;
    // Order matters: the tests select entries by position, counting from 0, so the first same.iff
    // is row 6 and objects\kept.iff is row 9. The last entry holds two bytes but is given a 1 as
    // well, which makes it the one reported for differing sizes.
    archive.Entry("../../escaped.iff", Text("1"))
        .Entry("/etc/absolute.iff", Text("2"))
        .Entry("C:\\Windows\\drive.iff", Text("3"))
        .Entry("a/./b/../c.iff", Text("4"))
        .Entry("ctrl\x01name.iff", Text("5"))
        .Entry("con.txt", Text("6"))
        .Entry("same.iff", Text("7"))
        .Entry("same.iff", Text("8"))
        .Entry("SAME.IFF", Text("9"))
        .Entry("objects\\kept.iff", Text("10"))
        .Entry({"damaged.iff", Text("11"), {}, 1, {}, {}});
    return archive;
}

class ExtractCommandTest : public ArchivePanelFixture {
protected:
    ExtractCommandTest() {
        // Creates the outer folder along with the chosen one, as create_directories makes missing
        // parents.
        fs::create_directories(Target());
        OpenArchive(HostileArchive());
    }
    // The delay is static and outlives the test, so it is put back here, where a failed assertion
    // cannot skip it.
    ~ExtractCommandTest() override { ProgressWindow::ShowAfterMs = 500; }
    fs::path Target() const { return fs::path(top.Path()) / "chosen"; }
    void ExtractAllInto(const fs::path& folder) {
        answers.push_back(QString::fromStdString(folder.string()));
        form->Archive->ExtractAllButton->click();
    }

    // The chosen folder inside a folder of its own, so anything written beside it shows.
    testkit::TempFile top{""};
};

TEST_F(ExtractCommandTest, HostileNamesStayInsideTheChosenFolderAndNoEntryOverwritesAnother) {
    ExtractAllInto(Target());
    // Stops the test here if no dialog was asked for, since back() on an empty list is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().Folder);
    EXPECT_EQ(requests.back().Title, "Extract to Folder");
    // The dot parts are dropped, not resolved: a/./b/../c.iff becomes a/b/c.iff and not a/c.iff.
    // Clashes ignore letter case, so SAME.IFF counts as the third same.iff and gets (3), while
    // keeping its own capitals. The damaged entry has no file at all.
    const std::map<std::string, std::string> expected = {
        {"escaped.iff", "1"},       {"etc/absolute.iff", "2"}, {"Windows/drive.iff", "3"},
        {"a/b/c.iff", "4"},         {"ctrl_name.iff", "5"},    {"_con.txt", "6"},
        {"same.iff", "7"},          {"same (2).iff", "8"},     {"SAME (3).IFF", "9"},
        {"objects/kept.iff", "10"},
    };
    EXPECT_EQ(FilesUnder(Target()), expected);
    EXPECT_EQ(FilesUnder(top.Path()).size(), expected.size()) << "nothing beside the folder";

    EXPECT_EQ(Result(), "Extracted 10 of 11 files to " + QString::fromStdString(Target().string()));
    const QStringList lines = ResultDetails();
    EXPECT_TRUE(lines.contains("Renamed: ../../escaped.iff -> escaped.iff"));
    EXPECT_TRUE(lines.contains("Renamed: same.iff -> same (2).iff"));
    EXPECT_TRUE(lines.contains("Renamed: SAME.IFF -> SAME (3).IFF"));
    EXPECT_FALSE(lines.contains("Renamed: objects\\kept.iff -> objects/kept.iff"))
        << "a separator is no renaming";
    // Ten files were written and two kept their names, the first same.iff and objects\kept.iff,
    // which leaves eight renamings.
    EXPECT_EQ(lines.filter("Renamed: ").size(), 8);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("damaged.iff: damaged: its two sizes differ"))
        << errors[0].toStdString();
}

TEST_F(ExtractCommandTest, SelectedEntriesOnlyAndNeverThroughALink) {
    // A link in the chosen folder, named like the folder an entry needs, leads elsewhere.
    const fs::path elsewhere = fs::path(top.Path()) / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, Target() / "objects");
    // The link's target does not exist. Writing through the link would create linked.iff in the
    // other folder, where the emptiness check below would find it.
    fs::create_symlink(elsewhere / "linked.iff", Target() / "same.iff");
    // Select without Clear adds to the selection, so the second call keeps this row and both
    // entries are extracted together.
    form->Archive->Entries->selectionModel()->select(form->Archive->Entries->model()->index(6, 0),
                                                     QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
    form->Archive->Entries->selectionModel()->select(form->Archive->Entries->model()->index(9, 0),
                                                     QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
    answers.push_back(QString::fromStdString(Target().string()));
    form->Archive->ExtractButton->click();
    EXPECT_TRUE(FilesUnder(elsewhere).empty());
    // Both refusals arrive in a single message, so one failing entry does not stop the next from
    // being tried.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("same.iff: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("objects\\kept.iff: ")) << errors[0].toStdString();
    EXPECT_EQ(Result(), "Extracted 0 of 2 files to " + QString::fromStdString(Target().string()));
}

TEST_F(ExtractCommandTest, NothingSelectedOrNoFolderChosenExtractsNothing) {
    form->Archive->ExtractButton->click();
    EXPECT_EQ(errors, QStringList{"Select the entries to extract."});
    answers.push_back(QString()); // Cancel
    form->Archive->ExtractAllButton->click();
    EXPECT_TRUE(FilesUnder(Target()).empty());
}

TEST_F(ExtractCommandTest, AManyFileExtractionShowsItsProgressAndCanBeCancelled) {
    ProgressWindow::ShowAfterMs = 0;
    // Queued before the click, because the click does not return until the extraction has ended.
    // The timer fires when events are handled during the work, and by then the dialog has to exist
    // for the cancel to happen.
    QTimer::singleShot(0, form.get(), [&] {
        if (auto* dialog = form->findChild<QProgressDialog*>()) {
            dialog->cancel();
        }
    });
    ExtractAllInto(Target());
    EXPECT_TRUE(Result().endsWith(" (cancelled)")) << Result().toStdString();
    // Ten is the count of a full run. The exact number is left open, since it depends on when the
    // cancel gets handled.
    EXPECT_LT(FilesUnder(Target()).size(), 10U);
}

TEST(WriteSpanToFile, AnEntryCutShortByItsArchiveIsNotWritten) {
    testkit::TempFile archive(".far");
    FarWriter().Entry("a.iff", Text("abcdef")).WriteTo(archive.Path());
    testkit::TempFile saved(".iff");
    // The span starts at byte 16 and is 6 bytes long. Writing it whole first shows that these
    // numbers fit, so the later failure can only come from the cut.
    WriteSpanToFile({archive.Path(), 16, 6, "a.iff"}, QString::fromStdString(saved.Path()));
    EXPECT_EQ(Contents(saved.Path()), "abcdef");
    // Leaves bytes 16 to 18, so only "abc" of the six bytes can still be read.
    fs::resize_file(archive.Path(), 19);
    testkit::TempFile cut(".iff");
    EXPECT_THROW(
        WriteSpanToFile({archive.Path(), 16, 6, "a.iff"}, QString::fromStdString(cut.Path())),
        FileWriteError);
    EXPECT_FALSE(fs::exists(cut.Path()));
}

} // namespace

/*
 * Opens a whole game folder in the archive panel and checks the merged listing of loose files and
 * archive entries. The fixture builds a small folder tree on disk, and each test then opens it by
 * path or through the folder dialog and reads the panel's rows, the window title and the memo. One
 * loose file and one archive entry share a name, which exercises the override note. As in any test
 * that shortens the progress delay, the static value has to be restored afterwards.
 */
#include "ArchivePanelFixture.h"

#include "viewer/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::FarWriter;
using testkit::IffWriter;

// The body is the same each time and only the label differs, so the label shows which copy of a
// file was opened.
Bytes Iff(const std::string& label) {
    return IffWriter().Chunk("STR#", 1, label, Bytes{0xFD, 0xFF, 0, 0}).Build();
}

// A game folder: an archive in a sub-folder, a loose file that takes the place of one of its
// entries, and a text file that is neither.
class GameFolderPanelTest : public ArchivePanelFixture {
protected:
    GameFolderPanelTest() {
        fs::create_directories(Root() / "GameData/Objects");
        fs::create_directories(Root() / "Downloads");
        FarWriter()
            .Entry("chair.iff", Iff("archived chair"))
            .Entry("objects\\lamp.iff", Iff("archived lamp"))
            .WriteTo(Path("GameData/Objects/Objects.far"));
        // Differs from the archived chair.iff in folder and in letter case, so the override is
        // found only if both are ignored.
        testkit::WriteFile(Path("Downloads/Chair.IFF"), Iff("loose chair"));
        // Must stay out of the listing, which is why the tests expect three rows and not four.
        testkit::WriteFile(Path("notes.txt"), Bytes{'h', 'i'});
    }
    ~GameFolderPanelTest() override { ProgressWindow::ShowAfterMs = 500; }

    fs::path Root() const { return fs::path(folder.Path()); }
    std::string Path(const std::string& relative) const { return (Root() / relative).string(); }

    testkit::TempFile folder{""};
};

TEST_F(GameFolderPanelTest, ListsEveryFileWithItsArchiveAndWhatOverridesIt) {
    form->OpenFile(QString::fromStdString(folder.Path()));
    ASSERT_TRUE(PanelShown());
    // The loose file comes first, then the entries in archive order, with the backslash kept as
    // stored.
    EXPECT_EQ(ShownNames(), (QStringList{"Downloads/Chair.IFF", "chair.iff", "objects\\lamp.iff"}));
    EXPECT_FALSE(form->Archive->Entries->isColumnHidden(ArchiveModel::ArchiveColumn));
    EXPECT_EQ(Cell(0, ArchiveModel::ArchiveColumn), "(loose file)");
    EXPECT_EQ(Cell(1, ArchiveModel::ArchiveColumn), "GameData/Objects/Objects.far");
    EXPECT_EQ(Cell(1, ArchiveModel::NoteColumn), "overridden by Downloads/Chair.IFF");
    EXPECT_EQ(Cell(2, ArchiveModel::NoteColumn), "");
    EXPECT_EQ(Memo()[0], "--Folder--");
    EXPECT_TRUE(Memo().contains("Overridden Entries: 1"));

    // Both the loose file and the entry it overrides can be looked at.
    Choose(0);
    // A loose file is titled by its own path, while an entry is titled by its archive's path
    // followed by the entry name.
    EXPECT_EQ(form->windowTitle(),
              QString::fromStdString(Path("Downloads/Chair.IFF")) + " - Chunkscope");
    Choose(1);
    EXPECT_EQ(form->windowTitle(), QString::fromStdString(Path("GameData/Objects/Objects.far")) +
                                       "/chair.iff - Chunkscope");
    Select(1);
    // The label proves that the archived copy was read, and not the loose file that overrides it.
    EXPECT_EQ(Memo()[4], "Label: archived chair");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // The folder and the loose file, not the entry, are what the recent list offers again.
    EXPECT_EQ(form->Recent.Paths(),
              (QStringList{QString::fromStdString(Path("Downloads/Chair.IFF")),
                           QString::fromStdString(folder.Path())}));
}

TEST_F(GameFolderPanelTest, OpenFolderAsksForAFolderFromItsShortcut) {
    form->show();
    form->activateWindow();
    // Shortcuts and keyboard focus work only in the active window, so the key presses below have
    // to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    answers.push_back(QString::fromStdString(folder.Path()));
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_TRUE(requests[0].Folder);
    EXPECT_EQ(requests[0].Title, "Open Folder");
    EXPECT_EQ(form->Archive->ShownCount(), 3);
    // Ctrl+F goes to the panel's filter.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Archive->Filter);
    // The panel's own button asks the same.
    answers.push_back(QString());
    form->Archive->OpenFolderButton->click();
    EXPECT_EQ(requests.size(), 2U);
    EXPECT_TRUE(requests[1].Folder);
}

TEST_F(GameFolderPanelTest, ALongListingShowsItsProgressAndCanBeCancelled) {
    ProgressWindow::ShowAfterMs = 0;
    // Stays false if the timer finds no dialog, so the test cannot pass without one having been
    // shown.
    bool dialogSeen = false;
    QTimer::singleShot(0, form.get(), [&] {
        if (auto* dialog = form->findChild<QProgressDialog*>()) {
            // Read before the cancel, because cancelling hides the dialog.
            dialogSeen = dialog->isVisible() && dialog->windowModality() == Qt::WindowModal;
            dialog->cancel();
        }
    });
    // Returns only after the listing has ended, so the queued timer has to fire inside this call.
    form->OpenFile(QString::fromStdString(folder.Path()));
    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(PanelShown()) << "a cancelled listing shows nothing";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // Not cancelled, the same listing completes with its dialog shown.
    form->OpenFile(QString::fromStdString(folder.Path()));
    // The single-shot timer is spent by now, so nothing cancels this second run although the delay
    // is still 0.
    EXPECT_EQ(form->Archive->ShownCount(), 3);
    // findChild also finds hidden children, so null means the dialog is no longer a child of the
    // form, and not merely out of sight.
    EXPECT_EQ(form->findChild<QProgressDialog*>(), nullptr) << "the dialog goes when done";
}

} // namespace

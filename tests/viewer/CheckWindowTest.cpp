/*
 * Tests the check window from the folder on disk to the opened finding. The constructor writes a
 * small folder with known problems; each test opens it or one of its files, runs the check and
 * reads the rows through the view's model, so filters and sorting are included in what it sees.
 * Opening something must come before the check, and the check before any use of Shown or
 * ShownText, because the window does not exist until then.
 */
#include "FormFixture.h"

#include "check/FindingText.h"
#include "viewer/ArchivePanel.h"
#include "viewer/CheckAction.h"
#include "viewer/CheckWindow.h"

#include "testkit/FarWriter.h"
#include "testkit/GameObjectWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::IffWriter;

// The guid tells objects apart: the two chair files share 1, while the table has 2 and the online
// file 3, so only the chairs concern the same object.
Bytes Object(std::uint32_t guid) {
    return testkit::WithResourceMap(testkit::GameObjectFile({guid})).Build();
}

// A folder with an archive whose second entry has a string table cut short, a loose file
// that takes the place of the first, and a file of the online game.
class CheckWindowTest : public FormFixture {
protected:
    CheckWindowTest() {
        fs::create_directories(Root() / "GameData");
        fs::create_directories(Root() / "Downloads");
        IffWriter cut = testkit::GameObjectFile({2});
        // The id 300 comes back in the findings as "STR# 300" and is the chunk that a double click
        // must reach.
        cut.Chunk("STR#", 300, "cut", testkit::FormattedStringTable(0xFFFF, {{"one"}}, 4));
        testkit::FarWriter()
            .Entry("chair.iff", Object(1))
            .Entry("table.iff", cut.Build())
            .WriteTo(Path("GameData/objects.far"));
        // The same object as in the archive, at another place, which gives the "override" note.
        testkit::WriteFile(Path("Downloads/chair.iff"), Object(1));
        Bytes online = testkit::ObjdBody(108, {{0, 140}});
        testkit::PutObjdGuid(online, 3);
        IffWriter().Chunk("OBJD", 128, "", online).WriteTo(Path("Downloads/online.iff"));
    }

    [[nodiscard]] fs::path Root() const { return fs::path(folder.Path()); }
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return (Root() / relative).string();
    }
    // Null until a check has opened the window, so tests assert on it before calling the helpers
    // below, which use the result directly.
    CheckWindow* Window() const { return form->findChild<CheckWindow*>(); }
    // Counts the rows left by the filters, not all findings. The row taken by ShownText is
    // likewise a position in the view and changes with sorting.
    [[nodiscard]] int Shown() const { return Window()->Findings->model()->rowCount(); }
    [[nodiscard]] QString ShownText(int row, int column) const {
        const QAbstractItemModel* model = Window()->Findings->model();
        return model->data(model->index(row, column)).toString();
    }

    // Initialised before the constructor body, which creates the folders under this path.
    testkit::TempFile folder{""};
};

TEST_F(CheckWindowTest, ChecksTheListedFolderAndFiltersAndSortsItsFindings) {
    form->OpenFile(QString::fromStdString(folder.Path()));
    ASSERT_NE(form->Archive->Listing(), nullptr);
    auto* action = form->findChild<QAction*>(QStringLiteral("CheckAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Check..."));
    EXPECT_TRUE(form->TypeList->actions().contains(action));
    action->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    CheckWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Four files: the two entries of objects.far and the two loose ones in Downloads. The note is
    // the override; the errors are the online file and the cut string table.
    EXPECT_EQ(window->Summary->text(),
              QStringLiteral("2 errors, 0 warnings, 1 note in 4 IFF files"));
    // In the check's order: file by file.
    ASSERT_EQ(Shown(), 3);
    EXPECT_EQ(ShownText(0, CheckModel::CodeColumn), QStringLiteral("online-form"));
    EXPECT_EQ(ShownText(0, CheckModel::FileColumn), QStringLiteral("Downloads/online.iff"));
    EXPECT_EQ(ShownText(1, CheckModel::CodeColumn), QStringLiteral("override"));
    EXPECT_EQ(ShownText(2, CheckModel::EntryColumn), QStringLiteral("table.iff"));
    EXPECT_EQ(ShownText(2, CheckModel::ChunkColumn), QStringLiteral("STR# 300"));

    window->SeverityChoice->setCurrentIndex(window->SeverityChoice->findText("note"));
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(ShownText(0, CheckModel::CodeColumn), QStringLiteral("override"));
    // Index 0 lifts the filter. Without this the next choice would show nothing, since "damaged"
    // is an error and the two filters work together.
    window->SeverityChoice->setCurrentIndex(0);
    window->CodeChoice->setCurrentIndex(window->CodeChoice->findText("damaged"));
    ASSERT_EQ(Shown(), 1);
    window->CodeChoice->setCurrentIndex(0);

    // Sorted by severity, the notes first; then by file, the last first.
    window->Findings->horizontalHeader()->setSortIndicator(CheckModel::SeverityColumn,
                                                           Qt::AscendingOrder);
    // Ascending goes by severity and not by spelling, where "error" would come before "note".
    EXPECT_EQ(ShownText(0, CheckModel::SeverityColumn), QStringLiteral("note"));
    window->Findings->horizontalHeader()->setSortIndicator(CheckModel::FileColumn,
                                                           Qt::DescendingOrder);
    EXPECT_EQ(ShownText(0, CheckModel::FileColumn), QStringLiteral("GameData/objects.far"));
    EXPECT_EQ(ShownText(2, CheckModel::FileColumn), QStringLiteral("Downloads/online.iff"));
}

TEST_F(CheckWindowTest, ADoubleClickedFindingOpensItsFileAtItsChunk) {
    form->OpenFile(QString::fromStdString(folder.Path()));
    CheckClick(*form, state);
    CheckWindow* window = Window();
    ASSERT_NE(window, nullptr);
    window->CodeChoice->setCurrentIndex(window->CodeChoice->findText("damaged"));
    ASSERT_EQ(Shown(), 1);
    // The filter leaves one row, so view row 0 is the damaged table, which is third in the check's
    // own order. Opening by the unfiltered position would give online.iff.
    window->OpenViewRow(0);
    EXPECT_EQ(state.CurrentFile.Entry, "table.iff");
    const int row = form->TypeList->currentRow();
    // Row 0 is not a chunk and -1 means no selection. Either would make row - 1 negative, and the
    // cast would turn it into a huge index; row 1 is ChunkTable entry 0.
    ASSERT_GE(row, 1);
    EXPECT_EQ(state.ChunkTable.at(static_cast<std::size_t>(row - 1)).Type, "STR#");
    EXPECT_EQ(state.ChunkTable.at(static_cast<std::size_t>(row - 1)).ResourceId, 300);
    // The archive stays listed, so the next check is of the folder again.
    EXPECT_NE(form->Archive->Listing(), nullptr);
}

TEST_F(CheckWindowTest, ChecksTheOpenFileOrSaysThatNothingIsOpen) {
    // With nothing open the check reports an error and creates no window.
    CheckClick(*form, state);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Open a file, an archive or a folder to check.")});
    EXPECT_EQ(Window(), nullptr);

    // Opened as a single file, so the check covers it alone: one finding instead of the folder's
    // three, and the title names this file.
    OpenPath(Path("Downloads/online.iff"));
    CheckClick(*form, state);
    ASSERT_NE(Window(), nullptr);
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(ShownText(0, CheckModel::ChunkColumn), QStringLiteral("OBJD 128"));
    EXPECT_EQ(Window()->windowTitle(),
              QStringLiteral("Check - ") + QString::fromStdString(Path("Downloads/online.iff")));
}

} // namespace

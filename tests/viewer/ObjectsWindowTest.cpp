/*
 * Checks the window that lists the objects of an archive and the card that shows one object in
 * detail. Two made-up files go into a temporary archive when the fixture is built, and the tests
 * either load that archive straight into a window or open it through the main form. Rows are read
 * through the sorted and filtered model, so an expected row number depends on the current sort
 * order. Loading goes on after the load call returns, so a test waits for it to finish before it
 * looks at rows, icons or the card.
 */
#include "FormFixture.h"

#include "catalogue/CatalogueObject.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"
#include "viewer/ObjectCard.h"
#include "viewer/ObjectsModel.h"
#include "viewer/ObjectsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>

#include <filesystem>

namespace {

using testkit::AddCatalogueObject;

// A chair and a sofa in one archive entry, and in another a lamp that has the chair's GUID.
testkit::Bytes Furniture() {
    testkit::IffWriter file;
    testkit::AddCataloguePalette(file);
    // The chair has no base graphic, tree table or slots set; the sofa below sets all three for
    // the card test.
    AddCatalogueObject(file, {.ObjdId = 128,
                              .Guid = 0x11111111,
                              .Price = 120,
                              .Name = "Chair",
                              .Description = "Sit down",
                              .CatalogueId = 2000,
                              .StoredIconSize = 37});
    AddCatalogueObject(file, {.ObjdId = 129,
                              .Guid = 0x22222222,
                              .Price = 900,
                              .Name = "Sofa",
                              .CatalogueId = 2001,
                              .BaseGraphic = 100,
                              .TreeTable = 129,
                              .Slots = 129});
    // The ID 129 matches the Slots value given to the sofa above, which is how the card reaches
    // these two slots. The TTAB chunk is tied to its TreeTable value in the same way.
    file.Chunk("SLOT", 129, "Slots", testkit::SlotBody(4, {{.Type = 3}, {.Type = 1}}));
    // The sofa's interactions.
    file.Chunk("TTAB", 129, "Interactions",
               testkit::TtabBody(8, {{.Action = 4097, .StringIndex = 1}, {.Action = 4098}}));
    // The first interaction uses string 1 and the second leaves its index at the default. The card
    // test expects Nap before Sit, so the rows follow the interactions and not the order of these
    // strings.
    file.Chunk("TTAs", 129, "Pie menu",
               testkit::FormattedStringTable(0xFFFD, {{"Sit", "", 1}, {"Nap", "", 1}}));
    return file.Build();
}

// The lamp repeats the chair's GUID and catalogue ID and the sofa's base graphic number, but from
// another archive entry. Only the GUID is expected to be marked as shared.
testkit::Bytes Lamp() {
    testkit::IffWriter file;
    testkit::AddCataloguePalette(file);
    AddCatalogueObject(file, {.ObjdId = 300,
                              .Guid = 0x11111111,
                              .Price = 45,
                              .Name = "Lamp",
                              .CatalogueId = 2000,
                              .BaseGraphic = 100});
    return file.Build();
}

class ObjectsWindowTest : public FormFixture {
protected:
    // The archive is on disk before a test body starts, so a test can load or open it at once.
    ObjectsWindowTest() {
        testkit::FarWriter archive;
        archive.Entry("objects/furniture.iff", Furniture()).Entry("objects/lamp.iff", Lamp());
        archive.WriteTo(archivePath.Path());
    }

    // A window over the archive, waited on until every row and icon has come.
    std::unique_ptr<ObjectsWindow> Loaded() {
        auto window = std::make_unique<ObjectsWindow>();
        window->Load(archivePath.Path(),
                     cache.filePath(QStringLiteral("objects.sqlite")).toStdString());
        window->show();
        // The wait keeps the event loop running. It is an EXPECT because the function returns a
        // value, which ASSERT does not allow; after a timeout the test goes on with a partly
        // loaded window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Loaded(); }, 10000));
        return window;
    }

    // Reads the rows as sorted and filtered, so one list checks both the order and which rows are
    // left.
    static QStringList Names(const ObjectsWindow& window) {
        QStringList names;
        for (int row = 0; row < window.Shown->rowCount(); ++row) {
            names << window.Shown->index(row, ObjectsModel::NameColumn).data().toString();
        }
        return names;
    }

    // Each test gets its own fixture, hence a new archive and an empty cache folder, and no test
    // sees rows cached by another.
    testkit::TempFile archivePath{".far"};
    QTemporaryDir cache;
};

TEST_F(ObjectsWindowTest, ShowsEveryObjectWithItsIconSortedAndFiltered) {
    const auto window = Loaded();
    EXPECT_EQ(Names(*window), QStringList({"Chair", "Lamp", "Sofa"}));
    // Every icon has come, each the catalogue's size.
    for (int row = 0; row < 3; ++row) {
        const auto icon = window->Shown->index(row, 0).data(Qt::DecorationRole).value<QPixmap>();
        EXPECT_EQ(icon.size(), QSize(IconSize, IconSize));
        // Pixel 18 is the middle of a 37-pixel icon, counted from 0 to 36. The size alone would
        // also fit a fully transparent picture.
        EXPECT_FALSE(icon.toImage().pixelColor(18, 18).alpha() == 0) << row;
    }

    // The column number serves as the combo box index, so the sort choices must stand in the order
    // of the model's columns. The prices 45, 120 and 900 give Lamp, Chair, Sofa.
    window->SortBy->setCurrentIndex(ObjectsModel::PriceColumn);
    EXPECT_EQ(Names(*window), QStringList({"Lamp", "Chair", "Sofa"}));
    window->ListMode->setChecked(true);
    EXPECT_TRUE(window->List->isVisible());
    // Sorting in the list also reorders the rows that Names reads, since the list sorts the same
    // model.
    window->List->sortByColumn(ObjectsModel::PriceColumn, Qt::DescendingOrder);
    EXPECT_EQ(Names(*window), QStringList({"Sofa", "Chair", "Lamp"}));

    // Lower-case text finds the capitalised Sofa, so the filter ignores case.
    window->Filter->setText(QStringLiteral("so"));
    EXPECT_EQ(Names(*window), QStringList({"Sofa"}));
    // Text starting with 0x is matched against the GUID, though the GUID cell shows no such
    // prefix. The chair and the lamp both have 11111111.
    window->Filter->setText(QStringLiteral("0x1111"));
    EXPECT_EQ(Names(*window).size(), 2);
    // The text has to go first, or it would still narrow the rows. The range 100 to 500 then drops
    // the lamp at 45 and the sofa at 900.
    window->Filter->clear();
    window->LowestPrice->setValue(100);
    window->HighestPrice->setValue(500);
    EXPECT_EQ(Names(*window), QStringList({"Chair"}));
}

TEST_F(ObjectsWindowTest, MarksBothObjectsThatShareAGuid) {
    const auto window = Loaded();
    int marked = 0;
    for (int row = 0; row < window->Shown->rowCount(); ++row) {
        const QModelIndex index = window->Shown->index(row, ObjectsModel::GuidColumn);
        const bool shared = index.data(Qt::BackgroundRole).isValid();
        EXPECT_EQ(shared, index.data().toString() == "11111111") << row;
        marked += shared ? 1 : 0;
    }
    // The loop would also pass with no rows at all; the count proves that both the chair and the
    // lamp were there and marked.
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(window->Status->text().contains(QStringLiteral("2 sharing a GUID")))
        << window->Status->text().toStdString();
}

TEST_F(ObjectsWindowTest, TheCardShowsTheCurrentObjectWhole) {
    const auto window = Loaded();
    // Row 2 is the sofa only while the rows are sorted by name: Chair, Lamp, Sofa. Making it
    // current is enough to fill the card, without a click.
    window->Grid->setCurrentIndex(window->Shown->index(2, 0)); // the sofa
    ObjectCard& card = *window->Card;
    EXPECT_EQ(card.Name->text(), "Sofa");
    EXPECT_TRUE(card.Facts->text().contains(QStringLiteral("GUID: 22222222")));
    EXPECT_TRUE(card.Facts->text().contains(QStringLiteral("Price: 900")));
    ASSERT_NE(card.Icon->pixmap().isNull(), true);
    // Twelve images, each direction at each zoom.
    ASSERT_EQ(card.Images->count(), 12);
    // The first and the last entry pin the order of the list. The count is asserted before them
    // because item() gives null for a row that does not exist.
    EXPECT_EQ(card.Images->item(0)->text(), "DGRP 100: right rear, far");
    EXPECT_EQ(card.Images->item(11)->text(), "DGRP 100: left rear, near");
    ASSERT_EQ(card.Interactions->count(), 2);
    EXPECT_TRUE(card.Interactions->item(0)->text().startsWith(QStringLiteral("Nap")));
    EXPECT_TRUE(card.Interactions->item(1)->text().startsWith(QStringLiteral("Sit")));
    // The slot view's rows: the header's, then each slot's fields.
    EXPECT_GT(card.Slots->rowCount(), 2);
}

TEST_F(ObjectsWindowTest, ADoubleClickOpensTheObjectsFileAtItsObjd) {
    // Here the form opens the window, so the test cannot pass a cache path. Test mode moves Qt's
    // standard locations away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    form->show();
    OpenPath(archivePath.Path());
    // Shortcuts reach only the active window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
    auto* window = form->findChild<ObjectsWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Loaded(); }, 10000));
    // The count comes from the unfiltered model: two objects from the furniture entry and one from
    // the lamp entry.
    EXPECT_EQ(window->Model->rowCount(), 3);
    const QModelIndex sofa = window->Shown->index(2, 0);
    // Emits the view's signal directly instead of sending mouse events. The checks follow without
    // running the event loop, so the file must be open by the time the signal returns.
    window->Grid->doubleClicked(sofa);
    EXPECT_EQ(state.CurrentFile.Entry, "objects/furniture.iff");
    const int row = form->TypeList->currentRow();
    // Row 0 of the list stands for no chunk, so chunk i is at row i + 1. The assertion also keeps
    // row - 1 from wrapping round to a huge index.
    ASSERT_GT(row, 0);
    EXPECT_EQ(state.ChunkTable.at(static_cast<std::size_t>(row - 1)).Type, "OBJD");
    EXPECT_EQ(state.ChunkTable.at(static_cast<std::size_t>(row - 1)).ResourceId, 129);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    window->close();
}

} // namespace

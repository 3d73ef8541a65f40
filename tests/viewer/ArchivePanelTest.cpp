/*
 * Tests the archive panel through the main window: what it lists, how choosing an entry opens it,
 * and how filter, reload and failed opens behave. The archive is built so that the draw group's
 * entry lies between decoys with the same chunk ids but other widths and colours, so a lookup that
 * leaves the entry shows up in the picture. Most tests start with that archive already open and
 * pick entries by row number, so the order of entries in DrawGroupArchive is part of their
 * expectations. The entry's behaviour is compared with a second window that has the same file open
 * from disk.
 */
#include "ArchivePanelFixture.h"

#include "iff/FileSummary.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"
#include "viewer/DisplayText.h"
#include "viewer/ReloadBar.h"

#include <QFile>
#include <QLineEdit>
#include <QSplitter>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::FarWriter;
using testkit::IffWriter;

// Copies the characters only, without a terminating zero, so "not an IFF file" gives an entry of
// exactly 15 bytes, the size the tests expect in the panel and the memo.
Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// An SPR2 body of one sprite `width` pixels wide in colour 1 of palette 7.
Bytes Sprite(int width) {
    // The width works as the sprite's fingerprint: 1 is the right one, 5 comes from the file
    // before the entry and 3 from the bare chunks after it.
    testkit::Spr2Commands stream;
    stream.Row().ColourOnly(std::vector<std::uint8_t>(static_cast<std::size_t>(width), 1)).End();
    return testkit::Spr2Body({{static_cast<std::uint16_t>(width), 1, 7, stream.Data()}}, 7);
}

Bytes Palette(TColor colour) {
    // All indices but 1 stay black, and Sprite draws only in index 1, so the colour of a single
    // pixel tells which palette the preview used.
    std::vector<TColor> colours(256, clBlack);
    colours[1] = colour;
    return testkit::PaltBody(colours);
}

// A draw group of two groups: sprite 1 (in the file) and sprite 2 (not in the file).
IffWriter DrawGroupFile() {
    // In the resource list these chunks take rows 1 to 3 in the order added here, because row 0 is
    // not a chunk. Select(1) is therefore the palette and Select(3) the draw group.
    IffWriter file;
    file.Chunk("PALT", 7, "palette", Palette(RGB(9, 9, 9)));
    file.Chunk("SPR2", 1, "one wide", Sprite(1));
    file.Chunk("DGRP", 5, "groups",
               testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(1, 0, 0, 10)}),
                                  DgrpGroup(0, {DgrpEntry(2, 0, 0, 10)})}));
    return file;
}

// Chunks a lookup would find if it strayed out of the draw group's entry: before it an IFF
// file of another palette and sprite, right after it bare chunks a walk would read on into.
FarWriter DrawGroupArchive() {
    // Same ids as in the draw group's file, 7 and 1, with different contents. A search by id over
    // the whole archive would meet these first and give a red picture five pixels wide.
    IffWriter before;
    before.Chunk("PALT", 7, "other palette", Palette(RGB(200, 0, 0)));
    before.Chunk("SPR2", 1, "five wide", Sprite(5));
    // Id 2 is the sprite that the second group asks for and its own file lacks. Reading past the
    // end of the entry would find it here, three pixels wide.
    Bytes decoy = testkit::ChunkBytes({"SPR2", 2, "three wide", Sprite(3), 0, {}});
    const Bytes palette = testkit::ChunkBytes({"PALT", 7, "decoy", Palette(clWhite), 0, {}});
    decoy.insert(decoy.end(), palette.begin(), palette.end());
    FarWriter archive;
    // The order fixes the rows used by Choose and Cell: 1 is the draw group, 3 the text file, 4
    // the damaged entry. decoy.bin has to follow the draw group's entry directly, or reading on
    // past its end would not run into the decoy chunks.
    archive.Entry("before.iff", before.Build())
        .Entry("objects/group.iff", DrawGroupFile().Build())
        .Entry("decoy.bin", decoy)
        .Entry("readme.txt", Text("not an IFF file"))
        .Entry({"broken.iff", DrawGroupFile().Build(), {}, 1, {}, {}});
    return archive;
}

// Opens the archive before each test body runs, with no entry chosen yet. A test that needs an
// open entry calls Choose first.
class ArchivePanelTest : public ArchivePanelFixture {
protected:
    ArchivePanelTest() { OpenArchive(DrawGroupArchive()); }

    // The same file extracted, open in a window of its own.
    struct Extracted {
        Extracted() {
            DrawGroupFile().WriteTo(file.Path());
            form.OpenFile(QString::fromStdString(file.Path()));
        }
        // Members are built in this order before the constructor body runs: the form needs the
        // state, and the body needs both the file's path and the form. Destruction runs the other
        // way, so the form goes before its state.
        testkit::TempFile file;
        ViewerState state;
        TIFFForm form{state};
    };
    QStringList Entries(const TIFFForm& window) const {
        QStringList entries;
        for (int i = 0; i < window.TypeList->count(); ++i) {
            entries << window.TypeList->item(i)->text();
        }
        return entries;
    }
    QString EntryPath(const std::string& entry) const {
        return QString::fromStdString(archivePath.Path()) + "/" + QString::fromStdString(entry);
    }
};

void ExpectSamePicture(const TBitmap& shown, const TBitmap& expected) {
    // The sizes are compared first because the loops read both pictures with the same coordinates.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            EXPECT_EQ(shown.Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(ArchivePanelTest, OpeningAnArchiveListsItsEntriesBesideTheResourceList) {
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ShownNames(), (QStringList{"before.iff", "objects/group.iff", "decoy.bin",
                                         "readme.txt", "broken.iff"}));
    // The 15 characters of "not an IFF file".
    EXPECT_EQ(Cell(3, ArchiveModel::SizeColumn), "15");
    // With a single archive open, the column that names the archive stays hidden.
    EXPECT_TRUE(form->Archive->Entries->isColumnHidden(ArchiveModel::ArchiveColumn));
    EXPECT_EQ(Memo()[0], "--Archive--");
    EXPECT_EQ(Memo()[4], "Entries: 5");
    // Nothing is open until an entry is chosen; the caption names the archive.
    EXPECT_EQ(form->windowTitle(), QString::fromStdString(archivePath.Path()) + " - Chunkscope");
    EXPECT_EQ(form->TypeList->count(), 0);
    EXPECT_EQ(form->ArchiveSplitter->indexOf(form->Archive), 0);
    EXPECT_EQ(form->ArchiveSplitter->indexOf(form->Splitter), 1);
}

TEST_F(ArchivePanelTest, AnIffEntryOpensAsTheFileExtractedWouldWithItsLookupsInsideIt) {
    Choose(1);
    const Extracted extracted;
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(form->windowTitle(), EntryPath("objects/group.iff") + " - Chunkscope");
    EXPECT_EQ(state.CurrentFileName, EntryPath("objects/group.iff").toStdString());
    const QStringList alone = extracted.form.TypeDetail->Lines();
    ASSERT_EQ(Memo().size(), alone.size());
    EXPECT_EQ(Memo()[1], "File Name: " + EntryPath("objects/group.iff"));
    for (qsizetype i = 0; i < alone.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(Memo()[i], alone[i]);
        }
    }
    EXPECT_EQ(Memo()[2],
              QString::fromStdString("Size: " + BytesAndKilobytes(DrawGroupFile().Build().size())));
    EXPECT_EQ(Entries(*form), Entries(extracted.form));

    // The draw group finds its sprite and palette in the entry, and nothing of the others.
    Select(3);
    extracted.form.TypeList->setCurrentRow(3);
    ASSERT_EQ(state.DrawGroupCount, 2);
    // A width of 5 would be the sprite of before.iff; red or white instead of RGB(9, 9, 9) would
    // be a palette from one of the neighbours.
    EXPECT_EQ(form->PreviewImage->Picture().Width(), 1);
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(9, 9, 9));
    ExpectSamePicture(form->PreviewImage->Picture(), extracted.form.PreviewImage->Picture());
    // The second group uses sprite 2, which its file does not have. The expected result is
    // whatever the extracted file shows for it, and not the three-pixel decoy.
    TypeInto(form->DGRPNo, "2");
    TypeInto(extracted.form.DGRPNo, "2");
    EXPECT_NE(form->PreviewImage->Picture().Width(), 3) << "the sprite after the entry";
    ExpectSamePicture(form->PreviewImage->Picture(), extracted.form.PreviewImage->Picture());
}

TEST_F(ArchivePanelTest, SaveDataToFileSavesAnEntrysChunkBesideTheArchive) {
    Choose(1);
    Select(1);
    testkit::TempFile saved(".bin");
    // The answer must be queued before the click, since the file dialog is answered while the
    // click is being handled.
    answers.push_back(QString::fromStdString(saved.Path()));
    form->Button2->click();
    ASSERT_FALSE(requests.empty());
    // An entry has no folder of its own on disk, so the dialog starts in the one that holds the
    // archive.
    EXPECT_EQ(requests.back().Directory,
              QString::fromStdString(fs::path(archivePath.Path()).parent_path().string()));
    QFile file(QString::fromStdString(saved.Path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Palette(RGB(9, 9, 9)));
}

TEST_F(ArchivePanelTest, AnEntryThatIsNoIffFileShowsItsSizeAndCanBeSaved) {
    // Opens an IFF entry first, so the text file has to replace a filled memo and caption rather
    // than start from empty ones.
    Choose(1);
    Choose(3);
    EXPECT_EQ(Memo(), (QStringList{"--Entry--", "Name: readme.txt", "Size: 15 bytes (0 Kb)",
                                   "Offset: " + QString::number(DrawGroupArchive().DataOffsetOf(3)),
                                   "Not an IFF 2.5 file"}));
    EXPECT_EQ(form->windowTitle(), EntryPath("readme.txt") + " - Chunkscope");
    ASSERT_TRUE(form->Archive->SaveEntryButton->isEnabled());
    testkit::TempFile saved(".txt");
    answers.push_back(QString::fromStdString(saved.Path()));
    form->Archive->SaveEntryButton->click();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().FileName, "readme.txt");
    QFile file(QString::fromStdString(saved.Path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not an IFF file");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ArchivePanelTest, ADamagedEntryIsListedWithItsReasonAndCannotBeOpened) {
    const QString reason = Cell(4, ArchiveModel::NoteColumn);
    EXPECT_TRUE(reason.startsWith("damaged: its two sizes differ")) << reason.toStdString();
    Choose(4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // The same text as in the panel's note column, now as the memo's last line.
    EXPECT_EQ(Memo().constLast(), reason);
    EXPECT_EQ(form->TypeList->count(), 0);
    EXPECT_FALSE(form->Archive->SaveEntryButton->isEnabled());
}

TEST_F(ArchivePanelTest, TheFilterShowsTheNamesThatHoldItIgnoringCase) {
    QTest::keyClicks(form->Archive->Filter, "IFF");
    EXPECT_EQ(ShownNames(), (QStringList{"before.iff", "objects/group.iff", "broken.iff"}));
    // Typing appends to what is there, so the filter is now "IFF/g". The setText below replaces
    // it: "Ts/G" matches across the slash in "objects/group.iff".
    QTest::keyClicks(form->Archive->Filter, "/g");
    EXPECT_EQ(ShownNames(), QStringList{}) << "\"IFF/g\" is in no name";
    form->Archive->Filter->setText("Ts/G");
    EXPECT_EQ(ShownNames(), QStringList{"objects/group.iff"});
    // A row of the filtered list stands for its own entry.
    Choose(0);
    // View row 0 is entry 1 of the archive here; taking the row as an entry number would open
    // before.iff.
    EXPECT_EQ(form->windowTitle(), EntryPath("objects/group.iff") + " - Chunkscope");
    form->Archive->Filter->clear();
    EXPECT_EQ(form->Archive->ShownCount(), 5);
}

// As the program runs: the window is up before anything is opened.
using ShownArchivePanelTest = ArchivePanelFixture;

TEST_F(ShownArchivePanelTest, OpeningALooseFileHidesThePanelAndGivesBackItsRoom) {
    form->show();
    // Layout changes take effect when events are processed, so each step that shows or hides
    // something is followed by this call before sizes are read.
    QCoreApplication::processEvents();
    OpenArchive(DrawGroupArchive());
    QCoreApplication::processEvents();
    ASSERT_TRUE(PanelShown());
    Choose(1);
    Open(DrawGroupFile());
    QCoreApplication::processEvents();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(form->size(), QSize(835, 457));
    EXPECT_EQ(form->Splitter->sizes(), (QList<int>{249, 250, 328}));
    EXPECT_EQ(form->TypeList->geometry(), QRect(0, 0, 249, 416));
    EXPECT_EQ(form->windowTitle(), QString::fromStdString(temp.Path()) + " - Chunkscope");

    // While the panel is up, the columns are remembered as they are without it.
    OpenPath(archivePath.Path());
    QCoreApplication::processEvents();
    form->close();
    // The new window is built from the state that the closed one used, which is how the column
    // widths reach it. They must equal those measured without the panel, though the panel was up
    // at closing.
    form = std::make_unique<TIFFForm>(state);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(form->size(), QSize(835, 457));
    EXPECT_EQ(form->Splitter->sizes(), (QList<int>{249, 250, 328}));
}

TEST_F(ArchivePanelTest, ReloadReadsTheEntryAgainWhereverItHasMoved) {
    Choose(1);
    // The same entries, their bytes in the reverse order, the draw group's file with one more
    // chunk: the entry is somewhere else now, and longer.
    IffWriter grown = DrawGroupFile();
    grown.Chunk("STR#", 9, "added", Bytes{0, 0});
    FarWriter moved;
    moved.Entry("before.iff", Text("no longer an IFF file"))
        .Entry("objects/group.iff", grown.Build())
        .DataInReverseOrder();
    // Written over the archive that is still open, so offsets and sizes taken from the earlier
    // listing no longer fit. Reload has to find the entry by name.
    moved.WriteTo(archivePath.Path());
    form->FileChangedBar->Reload->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // Row 0 and four chunks: the three of DrawGroupFile and the added STR#.
    EXPECT_EQ(form->TypeList->count(), 5);
    EXPECT_EQ(form->windowTitle(), EntryPath("objects/group.iff") + " - Chunkscope");
    EXPECT_EQ(form->Archive->ShownCount(), 2) << "the panel lists the archive as it is now";
    Select(4);
    EXPECT_EQ(Memo()[4], "Label: added");

    // Now the name is gone from the archive, so the reload has nothing to find and must report
    // that.
    FarWriter().Entry("other.iff", grown.Build()).WriteTo(archivePath.Path());
    form->FileChangedBar->Reload->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(": no entry named objects/group.iff"));
}

TEST_F(ArchivePanelTest, ArchivesOfOtherVersionsAndGamesSayWhatTheyAre) {
    Choose(1);
    const QStringList before = Memo();
    testkit::TempFile other(".far");
    FarWriter().Version(3).Entry("x", Text("y")).WriteTo(other.Path());
    OpenPath(other.Path());
    // Reuses the path of the version 3 archive, so the second message shows that the file was read
    // afresh. The errors collect in the order of the two attempts.
    testkit::WriteFile(other.Path(), testkit::DbpfPackage());
    OpenPath(other.Path());
    EXPECT_EQ(errors, (QStringList{"FAR archive version 3 is not supported",
                                   "This is a DBPF package, not a file of this game"}));
    // A failed open leaves the former entry's memo and the former archive's five rows in place.
    EXPECT_EQ(Memo(), before);
    EXPECT_EQ(form->Archive->ShownCount(), 5);
}

} // namespace

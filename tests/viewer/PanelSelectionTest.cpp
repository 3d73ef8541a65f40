// Whatever the archive panel has selected, the resource list, the details, the preview and
// the caption belong to it, never to the file open before.

#include "ArchivePanelFixture.h"

#include "objects/HexDump.h"
#include "platform/HexView.h"
#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/SpriteWriter.h"

#include <QFile>

#include <filesystem>

namespace {

using testkit::Bytes;
using testkit::FarWriter;
using testkit::IffWriter;

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// A file whose palette shows a picture: what a stale preview would keep in view.
IffWriter PaletteFile(const std::string& label) {
    IffWriter file;
    // The palette file holds a single chunk, which together with the summary row gives the two
    // rows the tests count in TypeList. All 256 colours are the same red, and the label is what
    // tells one such file from another in the details.
    file.Chunk("PALT", 7, label, testkit::PaltBody(std::vector<TColor>(256, RGB(200, 0, 0))));
    return file;
}

FarWriter MixedArchive() {
    FarWriter archive;
    // The entries are added in the order of Row below, and both lists have to change together.
    // Between them they cover a readable IFF file, plain text, bytes that are no text, and an
    // entry that opens as no file although its data was built as one.
    archive.Entry("floor1.iff", PaletteFile("floor palette").Build())
        .Entry("notes.txt", Text("first line\r\nsecond line\n"))
        .Entry("table.bin", Bytes{0x00, 0x01, 0xFF, 0x7F})
        .Entry({"broken.iff", PaletteFile("broken").Build(), {}, 1, {}, {}});
    return archive;
}

// Each value is the position of an entry in MixedArchive, counted from 0. It serves both for
// choosing in the panel and for DataOffsetOf, so a new entry placed anywhere but at the end
// renumbers those after it.
enum Row { Floor, Notes, Table, Broken };

class PanelSelectionTest : public ArchivePanelFixture {
protected:
    // A loose file is open and a chunk of it selected, its picture in view.
    void OpenLooseFileShowingAPicture() {
        // Row 0 of the list stands for the file itself, so its first chunk is row 1. The assertion
        // makes the picture a precondition: without one in view, a later check that it is gone
        // would prove nothing.
        Open(PaletteFile("loose palette"));
        Select(1);
        ASSERT_TRUE(form->PreviewImage->isVisibleTo(form.get()));
    }
    QString EntryPath(const std::string& entry) const {
        return QString::fromStdString(archivePath.Path() + "/" + entry);
    }
    // No chunk of any file is listed, shown or saved; the caption names `name`.
    void ExpectNothingOpen(const QString& name) {
        EXPECT_EQ(form->TypeList->count(), 0);
        EXPECT_TRUE(state.ChunkTable.empty());
        EXPECT_TRUE(state.CurrentFileName.empty());
        EXPECT_EQ(form->windowTitle(), name + " - Chunkscope");
        // isVisibleTo asks whether a view would show if the form did, so the check also works
        // while the window itself is not on screen, where isVisible would be false for every view.
        for (QWidget* view : std::initializer_list<QWidget*>{form->PreviewImage, form->PreviewText,
                                                             form->FieldGrid, form->SaveBmp}) {
            EXPECT_FALSE(view->isVisibleTo(form.get())) << view->metaObject()->className();
        }
        EXPECT_FALSE(form->Button2->isEnabled());
    }
    [[nodiscard]] bool HexShown() const { return form->HexPreview->isVisibleTo(form.get()); }
    [[nodiscard]] bool TextShown() const { return form->EntryText->isVisibleTo(form.get()); }
};

TEST_F(PanelSelectionTest, AnArchiveOrAFolderOpenedAfterAFileShowsItsSummaryAndNoChunks) {
    OpenLooseFileShowingAPicture();
    OpenArchive(MixedArchive());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(Memo().value(0), "--Archive--");
    // The caption of an archive is its own path, while a chosen entry adds a slash and its name,
    // as EntryPath builds it.
    ExpectNothingOpen(QString::fromStdString(archivePath.Path()));
    EXPECT_FALSE(HexShown());

    // Export All has no file to export, whatever was open before.
    form->ExportAllButton->click();
    // The whole list is compared, so exactly one message may have come since the archive opened
    // without any.
    EXPECT_EQ(errors, QStringList{"Open a file to export."});

    // The picture is brought back first, so that the folder too has something of an earlier file
    // to clear away.
    OpenLooseFileShowingAPicture();
    const testkit::TempFile folder{""};
    std::filesystem::create_directory(folder.Path());
    form->OpenFile(QString::fromStdString(folder.Path()));
    EXPECT_EQ(Memo().value(0), "--Folder--");
    ExpectNothingOpen(QString::fromStdString(folder.Path()));
}

TEST_F(PanelSelectionTest, EntriesThatAreNoIffFileShowTheirOwnBytes) {
    OpenArchive(MixedArchive());
    // The offset expected below is asked of a second writer with the same entries. The fixture's
    // archive was built by the same function, so both lay out their data alike.
    const FarWriter archive = MixedArchive();
    struct Case {
        Row Entry;
        std::string Name;
        bool AsText;
        // The number of bytes the hex view must hold. 0 leaves its content unchecked, as for the
        // text entry, which shows no hex, and for the broken one.
        std::size_t Bytes;
    };
    for (const Case& entry : {Case{Notes, "notes.txt", true, 0}, Case{Table, "table.bin", false, 4},
                              Case{Broken, "broken.iff", false, 0}}) {
        SCOPED_TRACE(entry.Name);
        // Every case starts again from an IFF entry with a chunk selected. Otherwise the second
        // and third would follow a state already cleared and could not show that anything stale
        // was removed.
        Choose(Floor);
        ASSERT_EQ(form->TypeList->count(), 2);
        Select(1);
        Choose(entry.Entry);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        ExpectNothingOpen(EntryPath(entry.Name));
        EXPECT_EQ(Memo().value(0), "--Entry--");
        EXPECT_EQ(Memo().value(1), QString::fromStdString("Name: " + entry.Name));
        EXPECT_EQ(TextShown(), entry.AsText);
        EXPECT_EQ(HexShown(), !entry.AsText);
        if (entry.AsText) {
            // CR LF and a lone LF each end a line, and the LF at the end of the text leaves an
            // empty third line.
            EXPECT_EQ(form->EntryText->Lines(), (QStringList{"first line", "second line", ""}));
        } else if (entry.Bytes > 0) {
            const HexDump& dump = form->HexPreview->Dump();
            ASSERT_EQ(dump.Size(), entry.Bytes);
            EXPECT_EQ(dump.Row(0).Hex, "00 01 FF 7F");
            // Offsets count from the start of the archive, not of the entry, so the first row
            // begins where the data of table.bin lies in the whole file.
            EXPECT_EQ(dump.FileOffset(0), archive.DataOffsetOf(Table));
        }
    }
}

TEST_F(PanelSelectionTest, AnIffEntryChosenAfterOthersShowsOnlyItsOwnChunks) {
    OpenArchive(MixedArchive());
    Choose(Notes);
    Choose(Floor);
    EXPECT_EQ(form->windowTitle(), EntryPath("floor1.iff") + " - Chunkscope");
    ASSERT_EQ(form->TypeList->count(), 2);
    EXPECT_FALSE(TextShown());
    Select(1);
    EXPECT_EQ(Memo().value(4), "Label: floor palette");
    EXPECT_TRUE(form->PreviewImage->isVisibleTo(form.get()));
    EXPECT_FALSE(HexShown());
}

TEST_F(PanelSelectionTest, TheZoomStaysFromEntryToEntry) {
    OpenArchive(MixedArchive());
    Choose(Floor);
    Select(1);
    form->PreviewImage->ZoomIn();
    form->PreviewImage->ZoomIn();
    // The factor must differ from that of a fresh view, or keeping it could not be told from
    // resetting it.
    ASSERT_EQ(form->PreviewImage->Factor(), 3);
    Choose(Notes);
    Choose(Floor);
    Select(1);
    EXPECT_EQ(form->PreviewImage->Factor(), 3);
}

TEST_F(PanelSelectionTest, AnEntryThatCannotBeReadLeavesNothingOfTheFileBefore) {
    OpenArchive(MixedArchive());
    Choose(Floor);
    Select(1);
    // The archive goes after its entries were listed, so the panel can still offer table.bin, but
    // reading its bytes fails.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(archivePath.Path())));
    Choose(Table);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("No such file")) << errors[0].toStdString();
    // The caption and the details name the entry that was chosen even though it could not be read,
    // and nothing of floor1.iff remains beside the error.
    ExpectNothingOpen(EntryPath("table.bin"));
    EXPECT_EQ(Memo().value(1), "Name: table.bin");
}

} // namespace

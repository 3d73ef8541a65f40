#include "FormFixture.h"

#include <QLabel>

#include "iff/ChunkType.h"
#include "iff/FileChunkSource.h"
#include "objects/FieldViews.h"
#include "platform/HexView.h"
#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QProcess>
#include <QTest>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

class ObjectViewsTest : public FormFixture {
protected:
    // Opens the demo file, as the mkdemo tool writes it.
    void OpenDemo() {
        QProcess mkdemo;
        mkdemo.start(QStringLiteral(MKDEMO_PROGRAM), {QString::fromStdString(temp.Path())});
        ASSERT_TRUE(mkdemo.waitForFinished(30000));
        ASSERT_EQ(mkdemo.exitCode(), 0);
        OpenPath(temp.Path());
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    // The list row of the first chunk of this type and ID.
    int RowOf(std::string_view upperType, std::int32_t id) const {
        for (std::size_t i = 0; i < state.ChunkTable.size(); ++i) {
            const CIFFType& chunk = state.ChunkTable[i];
            if (HasChunkType(chunk, upperType) && chunk.ResourceId == id) {
                return static_cast<int>(i) + 1;
            }
        }
        ADD_FAILURE() << "no " << upperType << " " << id;
        return 0;
    }
    // The field grid's row whose field is `field`; -1 when there is none.
    int GridRow(const QString& field) const {
        for (int row = 1; row < form->FieldGrid->RowCount(); ++row) {
            if (form->FieldGrid->Cell(0, row) == field) {
                return row;
            }
        }
        return -1;
    }
    bool Visible(QWidget* control) const { return control->isVisibleTo(form.get()); }
    // A real double-click on a cell of grid row `row`: the value cell, or the field cell
    // (the grid's fixed column). The mouse sends a click, then the double-click.
    void DoubleClick(int row, bool onField) {
        TStringGrid& grid = *form->FieldGrid;
        const QModelIndex index = grid.model()->index(row - 1, 0);
        grid.scrollTo(index);
        QApplication::processEvents();
        if (onField) {
            QHeaderView* header = grid.verticalHeader();
            const int y =
                header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(4, y));
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(4, y));
        } else {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                               grid.visualRect(index).center());
        }
    }
};

struct FieldCase {
    const char* type;
    std::int32_t id;
    QString field;
    QString value;
    QString meaning;
    bool unverified;
};

// The demo's object chunks in the window, each with a row that depends on another chunk of
// the file (labels, names, links) or on its layout being marked uncertain.
TEST_F(ObjectViewsTest, DemoObjectChunksShowTheirFieldsInTheGrid) {
    const std::vector<FieldCase> cases = {
        {"OBJD", 128, "field 2: base graphic", "100 (0x0064)", "selects DGRP 100", false},
        {"OBJD", 128, "field 4: main routine", "4097 (0x1001)", "private 'Main'", false},
        {"OBJD", 128, "field 13: GUID", "0x1D0BE4C4", "selects the OBJD chunk with this GUID",
         false},
        {"OBJF", 128, "1 main", "guard 0x0000, action 0x1001",
         "action: private 'Main'; guard: none", false},
        {"BHAV", 4096, "instruction 1", "0x1001",
         "call: private 'Main'; true: 2; false: 2; operands: 00 00 00 00 00 00 00 00", false},
        {"TTAB", 128, "interaction 0: guard", "0x1000", "private 'Init'", false},
        {"TTAB", 128, "interaction 1: string index", "1", "'Get Up'", false},
        {"BHAV", 4096, "instruction 0", "0x0002",
         "primitive 2 'expression'; true: 1; false: error; operands: 00 00 05 00 07 00 00 00 "
         "(unverified)",
         true},
        {"SLOT", 128, "slot 0: type", "3", "Seat", false},
        {"BCON", 4096, "constant 1", "-2", "Comfort loss", false},
        {"TRCN", 4096, "constant 2: label", "Weight", "", false},
        {"TPRP", 4096, "local 1", "slot", "", false},
        {"GLOB", 128, "semi-global file", "BenchGlobals", "after a count byte of 12", false},
        {"FWAV", 1, "sound", "bench_creak", "ended by a zero byte", false},
        {"RSMP", 0, "type 0", "PALT", "1 chunk", false},
    };
    OpenDemo();
    FileSource source(temp.Path());
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.field.toStdString());
        const int listRow = RowOf(c.type, c.id);
        Select(listRow);
        EXPECT_EQ(state.PreviewKind, PreviewKind::Fields);
        EXPECT_TRUE(Visible(form->FieldGrid));
        EXPECT_FALSE(Visible(form->PreviewText));
        EXPECT_FALSE(Visible(form->PreviewImage));
        EXPECT_FALSE(Visible(form->HexPreview));
        EXPECT_EQ(Memo().size(), 9) << "the field views add no lines";
        EXPECT_EQ(form->FieldGrid->Cell(0, 0), "Field");
        EXPECT_EQ(form->FieldGrid->Cell(1, 0), "Value");
        EXPECT_EQ(form->FieldGrid->Cell(2, 0), "Meaning");
        const auto rows =
            ReadFieldView(source, state.ChunkTable[static_cast<std::size_t>(listRow - 1)],
                          FieldViewContext(state.ChunkTable));
        EXPECT_EQ(form->FieldGrid->RowCount(), static_cast<int>(rows.size()) + 1);
        const int row = GridRow(c.field);
        ASSERT_GT(row, 0);
        EXPECT_EQ(form->FieldGrid->Cell(1, row), c.value);
        EXPECT_EQ(form->FieldGrid->Cell(2, row), c.meaning);
        EXPECT_EQ(form->FieldGrid->RowMarked(row), c.unverified);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// A GUID link finds the OBJD chunk by its GUID, not by its chunk ID; the other links by type
// and ID. Rows without a link, and links to chunks the file lacks, select nothing.
// The routine labels are made once per open file: a second file's routines name its calls, not
// the first file's.
TEST_F(ObjectViewsTest, AnotherFileOpenedLabelsTheCallsWithItsOwnRoutines) {
    for (const char* label : {"First helper", "Second helper"}) {
        IffWriter file;
        file.Chunk("BHAV", 4096, "Caller", testkit::BhavBody({{.Opcode = 4097}}));
        file.Chunk("BHAV", 4097, label, testkit::BhavBody({}));
        Open(file);
        Select(1);
        const int row = GridRow(QStringLiteral("instruction 0"));
        ASSERT_GT(row, 0);
        EXPECT_TRUE(form->FieldGrid->Cell(2, row).startsWith(QStringLiteral("call: private '") +
                                                             QString::fromLatin1(label) + "'"))
            << form->FieldGrid->Cell(2, row).toStdString();
    }
}

TEST_F(ObjectViewsTest, DoubleClickingALinkingRowSelectsItsChunk) {
    namespace Field = testkit::ObjdField;
    Bytes first = testkit::ObjdBody(20, {{Field::BaseGraphic, 50}});
    testkit::PutObjdGuid(first, 0x11111111);
    Bytes second = testkit::ObjdBody(20, {{Field::BodyStrings, 301}, {Field::Slots, 9}});
    testkit::PutObjdGuid(second, 0x22222222);
    IffWriter file;
    file.Chunk("OBJD", 7, "first", first);
    file.Chunk("STR#", 301, "strings", testkit::CountedStringTable({"a"}));
    file.Chunk("OBJD", 7, "second, same ID", second);
    file.Chunk("dgrp", 50, "group", Bytes{});
    Open(file);
    form->show();
    QApplication::processEvents();

    Select(3);
    const int guid = GridRow("field 13: GUID");
    ASSERT_GT(guid, 0);
    DoubleClick(guid, false);
    EXPECT_EQ(form->TypeList->currentRow(), 3) << "the OBJD with this GUID is the second";

    DoubleClick(GridRow("field 18: body strings"), true);
    EXPECT_EQ(form->TypeList->currentRow(), 2);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Text);
    EXPECT_EQ(Memo().value(3), "Resource ID: 301") << "the selection ran for the new entry";

    Select(3);
    DoubleClick(GridRow("field 19: slots"), false); // no SLOT 9 in the file
    DoubleClick(GridRow("field 1: initial stack size"), false);
    EXPECT_EQ(form->TypeList->currentRow(), 3);

    Select(1);
    DoubleClick(GridRow("field 2: base graphic"), false); // a lower-case type is the same kind
    EXPECT_EQ(form->TypeList->currentRow(), 4);
    EXPECT_EQ(state.PreviewKind, PreviewKind::DrawGroup);
    EXPECT_TRUE(errors.isEmpty());
}

// Checked, every chunk shows its bytes; unchecked, each shows its own preview again.
TEST_F(ObjectViewsTest, TheHexChoiceShowsTheBytesOfAChunkWithAPreview) {
    OpenDemo();
    const int bitmap = RowOf("BMP_", 400);
    Select(bitmap);
    ASSERT_TRUE(Visible(form->HexChoice));
    ASSERT_TRUE(Visible(form->SaveBmp));
    const QStringList withPicture = Memo();
    form->HexChoice->click();
    EXPECT_EQ(state.PreviewKind, PreviewKind::Hex);
    EXPECT_TRUE(Visible(form->HexPreview));
    EXPECT_TRUE(Visible(form->HexChoice));
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->PreviewImage, form->SaveBmp,
                                                           form->PreviewText, form->FieldGrid}) {
        EXPECT_FALSE(Visible(hidden));
    }
    const CIFFType& chunk = state.ChunkTable[static_cast<std::size_t>(bitmap - 1)];
    EXPECT_EQ(form->HexPreview->Dump().Size(), static_cast<std::size_t>(chunk.DataSize));
    EXPECT_EQ(form->HexPreview->Dump().Row(0).FileOffset, chunk.DataOffset);
    EXPECT_EQ(Memo().size(), 9) << "the details of the header alone";

    // The choice stays for the next selections.
    for (const auto& [type, id] : {std::pair{"STR#", 300}, std::pair{"OBJD", 128}}) {
        Select(RowOf(type, id));
        EXPECT_EQ(state.PreviewKind, PreviewKind::Hex);
        EXPECT_TRUE(Visible(form->HexPreview));
        EXPECT_FALSE(Visible(form->PreviewText));
        EXPECT_FALSE(Visible(form->FieldGrid));
    }

    Select(bitmap);
    form->HexChoice->click();
    EXPECT_EQ(state.PreviewKind, PreviewKind::Bitmap);
    EXPECT_TRUE(Visible(form->PreviewImage));
    EXPECT_TRUE(Visible(form->SaveBmp));
    EXPECT_FALSE(Visible(form->HexPreview));
    EXPECT_EQ(Memo(), withPicture);
    EXPECT_TRUE(errors.isEmpty());
}

// The Hex choice sits in the command bar's free room: Save Bitmap keeps the whole width of
// the pane, and the choice covers neither the export buttons nor the sprite controls.
// In the window at its prescribed size the bytes take rows of 8, so their text stays in view.
TEST_F(ObjectViewsTest, AtThePrescribedSizeTheBytesShowWithTheirText) {
    IffWriter file;
    file.Chunk("XXXX", 1, "unknown", Bytes(100, 'a'));
    Open(file);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->size(), QSize(835, 457));
    Select(1);
    QApplication::processEvents();
    const THexView& hex = *form->HexPreview;
    ASSERT_TRUE(hex.isVisible());
    EXPECT_EQ(hex.BytesPerRow(), 8U);
    EXPECT_LE(hex.TextCellRect(7).right(), hex.viewport()->width());
    form->resize(1200, 457);
    QApplication::processEvents();
    EXPECT_EQ(hex.BytesPerRow(), 16U) << "a wider pane takes 16";
    EXPECT_LE(hex.TextCellRect(15).right(), hex.viewport()->width());
}

TEST_F(ObjectViewsTest, TheHexChoiceMovesNoControlOfThePane) {
    OpenDemo();
    form->show();
    Select(RowOf("PALT", 1));
    QApplication::processEvents();
    ASSERT_TRUE(Visible(form->HexChoice));
    const QRect button = form->SaveBmp->geometry();
    EXPECT_EQ(button.left(), 0);
    EXPECT_EQ(button.width(), form->Panel4->contentsRect().width());
    EXPECT_EQ(button.bottom(), form->Panel4->contentsRect().bottom());
    const QRect choice = form->HexChoice->geometry();
    EXPECT_EQ(form->HexChoice->parentWidget(), form->Panel3);
    EXPECT_GE(choice.width(), form->HexChoice->sizeHint().width());
    EXPECT_FALSE(choice.intersects(form->ExportAllButton->geometry()));
    EXPECT_LT(choice.right(), form->SprLabel->geometry().left());
}

// Every chunk of the demo shows a picture, a grid with rows, fields or its bytes.
TEST_F(ObjectViewsTest, EveryChunkOfTheDemoShowsSomething) {
    OpenDemo();
    ASSERT_GT(state.ChunkTable.size(), 20U);
    for (int row = 1; row <= static_cast<int>(state.ChunkTable.size()); ++row) {
        const CIFFType& chunk = state.ChunkTable[static_cast<std::size_t>(row - 1)];
        SCOPED_TRACE(chunk.Type + " " + std::to_string(chunk.ResourceId));
        Select(row);
        const bool picture = Visible(form->PreviewImage) && !form->PreviewImage->Picture().Empty();
        const bool grid = Visible(form->PreviewText) && form->PreviewText->RowCount() > 1;
        const bool fields = Visible(form->FieldGrid) && form->FieldGrid->RowCount() > 1;
        const bool bytes = Visible(form->HexPreview) && form->HexPreview->Dump().Size() > 0;
        EXPECT_EQ(int{picture} + int{grid} + int{fields} + int{bytes}, 1);
    }
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

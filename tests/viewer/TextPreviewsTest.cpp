/*
 * Checks what the preview grid and the language filter show for chunks of strings and neighbours.
 * Each test writes chunks with an IffWriter, opens them in the fixture's form and calls Select
 * with a chunk's place in the file, counted from 1. It then compares Grid(), a copy of the cells
 * on screen, with the rows expected. The form lives through a whole test, so selecting one chunk
 * after another also shows what is carried over: column widths and the chosen language stay, rows
 * do not.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/TableWriter.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using testkit::Bytes;
using testkit::IffWriter;
using testkit::NeighbourEntry;
using testkit::StringEntry;

// The grid's cells row by row, each row as its three cells.
using GridRows = std::vector<QStringList>;

class TextPreviewsTest : public FormFixture {
protected:
    // The header is row 0 of the control, so expected rows begin with the header too. Cell takes
    // the column first, then the row.
    GridRows Grid() const {
        GridRows rows;
        for (int row = 0; row < form->PreviewText->RowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < form->PreviewText->ColCount(); ++column) {
                cells << form->PreviewText->Cell(column, row);
            }
            rows.push_back(cells);
        }
        return rows;
    }
    // isVisibleTo(form) tells whether a control would show if the form did, so these checks hold
    // without the window being on screen.
    void ExpectTextViewShown() const {
        EXPECT_EQ(state.PreviewKind, PreviewKind::Text);
        EXPECT_TRUE(form->PreviewText->isVisibleTo(form.get()));
        EXPECT_FALSE(form->PreviewImage->isVisibleTo(form.get()));
        EXPECT_FALSE(form->SaveBmp->isVisibleTo(form.get()));
        EXPECT_EQ(Memo().size(), 9) << "the text views add no lines";
    }
};

TEST_F(TextPreviewsTest, StringTableRowsCarryIndexTextAndNote) {
    IffWriter file;
    // The language byte in front of each entry (shown only when asked for), an empty note,
    // and a Windows-1252 e-acute.
    file.Chunk("CTSS", 1, "notes",
               testkit::FormattedStringTable(
                   0xFFFD, {{"caf\xE9", "first", 7}, {"plain", "", 1}, {"last", "n", 9}}));
    Open(file);
    Select(1);
    // The index counts entries from 0. The numbers 7, 1 and 9 given with the entries must appear
    // nowhere, and an empty note is still a cell of its own.
    const GridRows expected = {{"#", "String", "Note"},
                               {"0", QString::fromUtf8("caf\u00E9"), "first"},
                               {"1", "plain", ""},
                               {"2", "last", "n"}};
    EXPECT_EQ(Grid(), expected);
    ExpectTextViewShown();
}

TEST_F(TextPreviewsTest, NeighbourRowsCarryIndexNameAndHexId) {
    IffWriter file;
    file.Chunk("NBRS", 1, "neighbours",
               testkit::NeighbourListBody({NeighbourEntry{"Bob", 255},
                                           NeighbourEntry{"J\xFCrgen", 0x12345, true},
                                           NeighbourEntry{"Neg", -1}}));
    Open(file);
    Select(1);
    // IDs are padded to four hex digits but not cut to them: 255 gives 00FF and 0x12345 keeps its
    // five digits. A negative one shows its 32-bit pattern, so -1 gives FFFFFFFF.
    const GridRows expected = {{"#", "Name", "ID"},
                               {"0", "Bob", "00FF"},
                               {"1", QString::fromUtf8("J\u00FCrgen"), "12345"},
                               {"2", "Neg", "FFFFFFFF"}};
    EXPECT_EQ(Grid(), expected);
    ExpectTextViewShown();
}

// A chunk without entries, with the header its kind of view keeps and the message that takes the
// place of the rows.
struct EmptyCase {
    const char* type;
    Bytes body;
    QStringList header;
    QString message;
};

TEST_F(TextPreviewsTest, EmptyViewsSayWhatIsMissing) {
    const QString noStrings = QStringLiteral("No strings found in this chunk!");
    const QString noCharacters = QStringLiteral("No characters found in this chunk!");
    // A body without a single byte and one of zeros must end in the same message as a table
    // written with no entries.
    const std::vector<EmptyCase> cases = {
        {"STR#", testkit::CountedStringTable({}), {"#", "String", "Note"}, noStrings},
        {"TTAS", testkit::FormattedStringTable(0xFFFE, {}), {"#", "String", "Note"}, noStrings},
        {"UCHR", Bytes{}, {"#", "String", "Note"}, noStrings},
        {"NBRS", Bytes(17, 0), {"#", "Name", "ID"}, noCharacters},
        {"NBRS", testkit::NeighbourListBody({}, true), {"#", "Name", "ID"}, noCharacters},
    };
    IffWriter file;
    file.Chunk("FAMS", 1, "full", testkit::CountedStringTable({"a", "b", "c", "d"}));
    // These chunks share one id, and two of them also share a type, so the test tells them apart
    // by place. The full table is row 1, which puts case i at row i + 2: case 0 at 2, case 4 at 6.
    for (const EmptyCase& c : cases) {
        file.Chunk(c.type, 2, "empty", c.body);
    }
    Open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Select(1); // a longer table first, so no row of it may survive
        Select(static_cast<int>(i) + 2);
        // Comparing the whole grid also catches leftovers: the table before it filled five rows,
        // this view must have exactly two.
        const GridRows expected = {cases[i].header, {"!", cases[i].message, ""}};
        EXPECT_EQ(Grid(), expected);
        ExpectTextViewShown();
    }
}

TEST_F(TextPreviewsTest, ColumnWidthsStayAsTheUserLeftThem) {
    IffWriter file;
    file.Chunk("STR#", 1, "strings", testkit::CountedStringTable({"a"}));
    file.Chunk("NBRS", 2, "neighbours", testkit::NeighbourListBody({NeighbourEntry{"A", 1}}));
    Open(file);
    Select(1);
    EXPECT_EQ(form->PreviewText->ColCount(), 3);
    EXPECT_EQ(form->PreviewText->ColWidth(0), 20);
    EXPECT_EQ(form->PreviewText->ColWidth(1), 150);
    EXPECT_EQ(form->PreviewText->ColWidth(2), 150);
    // Stands in for the user dragging a column. The neighbour list selected next must keep the 210
    // and not set its own width again.
    form->PreviewText->SetColWidth(1, 210);
    Select(2);
    EXPECT_EQ(form->PreviewText->ColWidth(0), 20);
    EXPECT_EQ(form->PreviewText->ColWidth(1), 210);
    EXPECT_EQ(form->PreviewText->ColWidth(2), 150);
}

QStringList FilterItems(const QComboBox& filter) {
    QStringList items;
    for (int i = 0; i < filter.count(); ++i) {
        items << filter.itemText(i);
    }
    return items;
}

// Tables that store a language byte per entry look as they always have until the user asks
// for the languages; then they show them, by name or by number, and can be narrowed to one
// language; the choice stays while the next table has that language.
TEST_F(TextPreviewsTest, LanguagesGetAColumnAndAFilter) {
    IffWriter file;
    file.Chunk(
        "TTAS", 1, "five",
        testkit::LanguageSetsTable(
            {{{"Hi", "a", 1}, {"Salut", "", 3}, {"Hey", "", 1}, {"An", "", 20}, {"X", "", 42}}}));
    file.Chunk("CTSS", 2, "two",
               testkit::FormattedStringTable(0xFFFD, {{"Bonjour", "", 3}, {"Hallo", "", 4}}));
    file.Chunk("STR#", 3, "plain", testkit::CountedStringTable({"a"}));
    file.Chunk("NBRS", 4, "neighbours", testkit::NeighbourListBody({NeighbourEntry{"A", 1}}));
    Open(file);
    QComboBox& filter = *form->LanguageFilter;
    Select(1);
    // The later expectations are cut from this grid: all[0] is the header and entry n is all[n +
    // 1]. Languages 1, 3 and 20 have names here; 42 has none and shows as its number.
    const GridRows all = {{"#", "String", "Note", "Language"}, {"0", "Hi", "a", "US English"},
                          {"1", "Salut", "", "French"},        {"2", "Hey", "", "US English"},
                          {"3", "An", "", "Korean"},           {"4", "X", "", "42"}};
    // Takes the rows by value, so `all` stays whole while the last cell goes from each row, header
    // included.
    const auto withoutLanguages = [](GridRows rows) {
        for (QStringList& row : rows) {
            row.removeLast();
        }
        return rows;
    };
    EXPECT_EQ(Grid(), withoutLanguages(all));
    ExpectTextViewShown();
    EXPECT_TRUE(filter.isVisibleTo(form.get()));
    // US English is listed once although two entries have it.
    EXPECT_EQ(FilterItems(filter),
              QStringList({"All", "All, with languages", "US English", "French", "Korean", "42"}));
    EXPECT_EQ(filter.currentText(), "All");
    EXPECT_EQ(form->PreviewText->ColCount(), 3);
    filter.setCurrentIndex(filter.findText("All, with languages"));
    EXPECT_EQ(Grid(), all);
    EXPECT_EQ(form->PreviewText->ColWidth(3), 100);

    filter.setCurrentIndex(filter.findText("US English"));
    EXPECT_EQ(Grid(), GridRows({all[0], all[1], all[3]})) << "the entries keep their numbers";
    filter.setCurrentIndex(filter.findText("French"));
    EXPECT_EQ(Grid(), GridRows({all[0], all[2]}));

    Select(2);
    EXPECT_EQ(FilterItems(filter), QStringList({"All", "All, with languages", "French", "German"}));
    // Both tables have language 3, so French stays chosen and the new table opens already narrowed
    // to it.
    EXPECT_EQ(filter.currentText(), "French");
    EXPECT_EQ(Grid(), GridRows({all[0], {"0", "Bonjour", "", "French"}}));
    filter.setCurrentIndex(filter.findText("German"));
    Select(1);
    // Falling back to "All" also takes the language column away again.
    EXPECT_EQ(filter.currentText(), "All") << "the table has no German strings";
    EXPECT_EQ(Grid(), withoutLanguages(all));

    // A table without languages, and a neighbour list, look as they always have.
    for (const int row : {3, 4}) {
        SCOPED_TRACE(row);
        // Passing through the table with languages brings the filter back, so each round checks
        // that it gets hidden.
        Select(1);
        Select(row);
        EXPECT_EQ(form->PreviewText->ColCount(), 3);
        EXPECT_EQ(Grid().front(), row == 3 ? QStringList({"#", "String", "Note"})
                                           : QStringList({"#", "Name", "ID"}));
        EXPECT_EQ(Grid().size(), 2U);
        EXPECT_FALSE(filter.isVisibleTo(form.get()));
        EXPECT_EQ(form->PreviewText->ColWidth(0), 20);
        EXPECT_EQ(form->PreviewText->ColWidth(1), 150);
        EXPECT_EQ(form->PreviewText->ColWidth(2), 150);
    }
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

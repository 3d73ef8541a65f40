// The resource list by keyboard: its filter, reached with Ctrl+F when no archive panel shows,
// and type-ahead by type, label or ID. Neither may change which chunk a row stands for.

#include "FormFixture.h"

#include "platform/StringGrid.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <QApplication>

namespace {

using testkit::Bytes;
using testkit::IffWriter;

// Rows: 0 *File*, 1 STR# 1 "strings", 2 SPR2 128 "Main", 3 PALT 7 "main palette",
// 4 BHAV 4096 "Init", 5 SPR2 129 "Shadow".
IffWriter ListFile() {
    IffWriter file;
    file.Chunk("STR#", 1, "strings", testkit::CountedStringTable({"a"}));
    file.Chunk("SPR2", 128, "Main", Bytes{});
    file.Chunk("PALT", 7, "main palette", Bytes{});
    file.Chunk("BHAV", 4096, "Init", Bytes{});
    file.Chunk("SPR2", 129, "Shadow", Bytes{});
    return file;
}

class ChunkListTest : public FormFixture {
protected:
    ChunkListTest() {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Letters typed in a test come at once however slow the build: a pause is made on
        // purpose.
        QApplication::setKeyboardInputInterval(60000);
    }
    ~ChunkListTest() override { QApplication::setKeyboardInputInterval(interval_); }

    void ControlF() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    }
    [[nodiscard]] QLineEdit* Filter() const { return form->TypeList->Filter; }
    void SetFilter(const QString& text) {
        Filter()->selectAll();
        QTest::keyClick(Filter(), Qt::Key_Backspace);
        QTest::keyClicks(Filter(), text);
    }
    // The focus somewhere that selects nothing in the list (a list given the focus makes its
    // first row current).
    void FocusElsewhere() { form->TypeDetail->setFocus(); }
    [[nodiscard]] std::vector<int> ShownRows() const {
        std::vector<int> rows;
        for (int row = 0; row < form->TypeList->count(); ++row) {
            if (!form->TypeList->isRowHidden(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // The chunk the memo shows, by its type line.
    [[nodiscard]] QString ShownType() const { return Memo().value(1); }

private:
    int interval_ = QApplication::keyboardInputInterval();
};

TEST_F(ChunkListTest, ControlFOpensAFilterOverTheListThatHidesRowsByTypeIdOrLabel) {
    Open(ListFile());
    FocusElsewhere();
    const QRect listPlace = form->TypeList->geometry();
    ASSERT_FALSE(Filter()->isVisible()) << "hidden until asked for";
    ControlF();
    ASSERT_TRUE(Filter()->isVisible());
    EXPECT_TRUE(Filter()->hasFocus());
    EXPECT_EQ(form->TypeList->geometry(), listPlace) << "the list does not move";
    EXPECT_LE(Filter()->geometry().bottom(), form->TypeList->viewport()->geometry().top())
        << "no row lies under the box";

    const struct {
        QString Filter;
        std::vector<int> Rows;
    } cases[] = {
        {"main", {2, 3}}, // labels, letter case aside
        {"spr2", {2, 5}}, // the type
        {"#12", {2, 5}},  // IDs that start 12
        {"4096", {4}},    // an ID
        {"file", {0}},    // the file's own entry
        {"nothing", {}},  {"", {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SetFilter(c.Filter);
        EXPECT_EQ(ShownRows(), c.Rows) << c.Filter.toStdString();
    }

    // Into the list onto the first row shown: row numbers keep meaning the chunk + 1.
    SetFilter("shadow");
    QTest::keyClick(Filter(), Qt::Key_Down);
    EXPECT_TRUE(form->TypeList->hasFocus());
    EXPECT_EQ(form->TypeList->currentRow(), 5);
    EXPECT_TRUE(Memo().contains("Label: Shadow")) << Memo().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ChunkListTest, TheFilterStaysWhileItHasTextAndEscapeShowsEveryRowAgain) {
    Open(ListFile());
    FocusElsewhere();
    ControlF();
    FocusElsewhere();
    EXPECT_FALSE(Filter()->isVisible()) << "an empty box goes when left";

    ControlF();
    SetFilter("spr2");
    FocusElsewhere();
    EXPECT_TRUE(Filter()->isVisible()) << "it says why rows are missing";
    // A reload is filtered as it is listed.
    QTest::keyClick(form->TypeDetail, Qt::Key_F5);
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 5}));
    ControlF();
    EXPECT_EQ(Filter()->selectedText(), "spr2");
    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_FALSE(Filter()->isVisible());
    EXPECT_TRUE(Filter()->text().isEmpty());
    EXPECT_TRUE(form->TypeList->hasFocus());
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// The selected row always shows, whoever selected it; links and Back go by row as before.
TEST_F(ChunkListTest, ASelectionTheFilterLeavesOutShowsWhileSelected) {
    namespace Field = testkit::ObjdField;
    IffWriter file;
    file.Chunk("DGRP", 50, "groups", testkit::DgrpBody({testkit::DgrpGroup(0, {})}));
    file.Chunk("OBJD", 128, "object", testkit::ObjdBody(20, {{Field::BaseGraphic, 50}}));
    Open(file);
    form->TypeList->setFocus();
    ControlF();
    SetFilter("objd");
    ASSERT_EQ(form->TypeList->currentRow(), 0) << "the list took the focus on its first row";
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 2}));
    QTest::keyClick(Filter(), Qt::Key_Return);
    ASSERT_EQ(form->TypeList->currentRow(), 2) << "onto the match";
    EXPECT_EQ(ShownRows(), (std::vector<int>{2}));

    int link = 0;
    for (int row = 1; row < form->FieldGrid->RowCount(); ++row) {
        if (form->FieldGrid->Cell(0, row) == "field 2: base graphic") {
            link = row;
        }
    }
    ASSERT_NE(link, 0);
    form->FieldGridDoubleClick(link);
    EXPECT_EQ(form->TypeList->currentRow(), 1);
    EXPECT_EQ(ShownType(), "Type: DGRP");
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2})) << "the group shows while selected";

    QTest::keyClick(form->TypeList, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form->TypeList->currentRow(), 2);
    EXPECT_EQ(ShownType(), "Type: OBJD");
    EXPECT_EQ(ShownRows(), (std::vector<int>{2})) << "left, it is filtered out again";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ChunkListTest, LettersTypedInTheListJumpToTheNextTypeLabelOrIdStartingWithThem) {
    Open(ListFile());
    const struct {
        QString Typed;
        int Row;
    } cases[] = {
        {"s", 1},      // STR#, the first after the file's entry
        {"ss", 2},     // the same letter again: the next that starts with it
        {"sss", 5},    // the other SPR2
        {"ssss", 1},   // round again
        {"sh", 5},     // more letters: the first that starts with them all
        {"pa", 3},     // a type
        {"ma", 2},     // a label, letter case aside
        {"main p", 3}, // a space is one of the letters
        {"#4", 4},     // an ID
        {"x", 0},      // nothing starts so: the selection stays
    };
    for (const auto& c : cases) {
        Select(0); // which forgets the letters typed before
        QTest::keyClicks(form->TypeList, c.Typed);
        EXPECT_EQ(form->TypeList->currentRow(), c.Row) << c.Typed.toStdString();
    }
    // The selection ran as a click's: the memo shows the chunk.
    Select(1);
    QTest::keyClicks(form->TypeList, "in");
    EXPECT_EQ(ShownType(), "Type: BHAV");
    QTest::keyClick(form->TypeList, Qt::Key_S);
    EXPECT_EQ(form->TypeList->currentRow(), 4) << "\"ins\" starts nothing";
    // After a pause the letter starts afresh, after the row found.
    QApplication::setKeyboardInputInterval(1);
    QTest::qWait(20);
    QTest::keyClick(form->TypeList, Qt::Key_S);
    EXPECT_EQ(form->TypeList->currentRow(), 5);
    QApplication::setKeyboardInputInterval(60000);

    // Rows the filter hides are passed over.
    form->TypeList->ShowFilter();
    SetFilter("spr2");
    form->TypeList->setFocus();
    Select(2);
    QTest::keyClick(form->TypeList, Qt::Key_S);
    EXPECT_EQ(form->TypeList->currentRow(), 5);
    QTest::keyClick(form->TypeList, Qt::Key_S);
    EXPECT_EQ(form->TypeList->currentRow(), 2) << "not STR#, which the filter hides";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace

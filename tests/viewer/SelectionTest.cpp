/*
 * Checks what picking a row does to the detail lines, the preview controls, the kind recorded in
 * the shared state and the save button. Each test writes chunks with an IffWriter, opens the
 * result in the fixture's form and then selects rows, where row 0 is the file itself and row n the
 * nth chunk written. The form lives through a whole test, so a selection also has to undo what the
 * one before it showed.
 */
#include "FormFixture.h"

#include "platform/HexView.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using testkit::Bytes;
using testkit::ChunkSpec;
using testkit::IffWriter;

class SelectionTest : public FormFixture {
protected:
    // Asks whether the control would show if the form did, so these tests need not put the window
    // on screen.
    bool Visible(QWidget* control) const { return control->isVisibleTo(form.get()); }
};

TEST_F(SelectionTest, AChunkShowsItsNineHeaderLines) {
    IffWriter file;
    // The two numbers are easily swapped: 4660 comes back as the resource ID and 77 as the type
    // ID.
    file.Chunk(ChunkSpec{"ABCD", 4660, "label", Bytes(5, 1), 77, {}});
    Open(file);
    Select(1);
    // The sizes hang together: 81 is a 76-byte header plus 5 bytes of data, and the data offset
    // 140 is 64 + 76.
    const QStringList expected = {"--Resource--",      "Type: ABCD",       "Type ID: 77",
                                  "Resource ID: 4660", "Label: label",     "Offset: 64",
                                  "Size: 81",          "Data Offset: 140", "Data Size: 5"};
    EXPECT_EQ(Memo(), expected);
    EXPECT_TRUE(form->Button2->isEnabled());
}

struct DispatchCase {
    const char* type;
    PreviewKind kind;
    bool image;
    bool grid;
};

// Types whose previews decode nothing from an empty body still set the tag and the controls.
TEST_F(SelectionTest, DispatchesByTheUpperCasedType) {
    const std::vector<DispatchCase> cases = {
        {"STR#", PreviewKind::Text, false, true},      {"ctss", PreviewKind::Text, false, true},
        {"TTAS", PreviewKind::Text, false, true},      {"Fams", PreviewKind::Text, false, true},
        {"UCHR", PreviewKind::Text, false, true},      {"NBRS", PreviewKind::Text, false, true},
        {"PALT", PreviewKind::Palette, true, false},   {"XXXX", PreviewKind::Hex, false, false},
        {"DGRP", PreviewKind::DrawGroup, true, false}, {"OBJf", PreviewKind::Fields, false, false},
        {"rsmp", PreviewKind::Fields, false, false},   {"bhav", PreviewKind::Fields, false, false},
    };
    IffWriter file;
    for (const auto& c : cases) {
        file.Chunk(c.type, 1, "x", Bytes{});
    }
    Open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        // Row 0 is the file entry, so case i sits at row i + 1.
        Select(static_cast<int>(i) + 1);
        EXPECT_EQ(state.PreviewKind, cases[i].kind);
        EXPECT_EQ(Visible(form->PreviewImage), cases[i].image);
        EXPECT_EQ(Visible(form->PreviewText), cases[i].grid);
        EXPECT_EQ(Visible(form->SaveBmp), cases[i].image);
        EXPECT_FALSE(Visible(form->SprNo));
        EXPECT_FALSE(Visible(form->Spr1No));
        EXPECT_EQ(Visible(form->DGRPNo), cases[i].kind == PreviewKind::DrawGroup);
        EXPECT_EQ(Visible(form->FieldGrid), cases[i].kind == PreviewKind::Fields);
        EXPECT_EQ(Visible(form->HexPreview), cases[i].kind == PreviewKind::Hex);
        EXPECT_TRUE(form->Button2->isEnabled());
    }
}

TEST_F(SelectionTest, TheFileEntryRestoresTheSummaryAndKeepsTheGrid) {
    IffWriter file;
    file.Chunk("STR#", 1, "s", Bytes{0, 0});
    Open(file);
    // Taken straight after opening, before any chunk has replaced the summary in the details.
    const QStringList summary = Memo();
    Select(1);
    ASSERT_TRUE(Visible(form->PreviewText));
    Select(0);
    EXPECT_EQ(Memo(), summary);
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_FALSE(Visible(form->PreviewImage));
    EXPECT_TRUE(Visible(form->PreviewText));
    EXPECT_EQ(state.PreviewKind, PreviewKind::Text);
}

// Of the preview, only its bytes are left to show.
TEST_F(SelectionTest, AnUnknownTypeHidesEveryPrescribedControlAndShowsItsBytes) {
    IffWriter file;
    file.Chunk("PALT", 1, "p", Bytes(800, 0));
    file.Chunk("QQQQ", 2, "q", Bytes{1});
    Open(file);
    // The palette is selected first so that the picture is really showing; otherwise the checks
    // for hidden controls could pass without anything having been hidden.
    Select(1);
    ASSERT_TRUE(Visible(form->PreviewImage));
    Select(2);
    EXPECT_EQ(Memo().size(), 9);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Hex);
    // The element type is spelled out because the members point to different widget classes, from
    // which no common type would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->PreviewImage, form->PreviewText, form->SaveBmp, form->SprNo, form->Spr1No,
             form->DGRPNo, form->Sprite, form->Alpha, form->ZBuffer, form->FieldGrid,
             form->HexChoice}) {
        EXPECT_FALSE(Visible(control));
    }
    EXPECT_TRUE(Visible(form->HexPreview));
    EXPECT_EQ(form->HexPreview->Dump().Size(), 1U);
}

} // namespace

/*
 * Selects draw group chunks in the viewer's form and checks the picture, the group number box and
 * the detail lines that follow. The fixture opens one file whose sprites each have their own
 * width, so the width of the picture tells which group was drawn. Rows are selected by position: 1
 * is the palette, 2 the sprites, and 3 to 8 the draw groups in the order they are added. Adding a
 * chunk anywhere but at the end therefore shifts the numbers the tests use.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"

#include <QLineEdit>
#include <QTest>

namespace {

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::IffWriter;

// Group g (from 0) places sprite g, which is g + 1 pixels wide.
Bytes Groups(int count) {
    // Each group has one entry naming chunk 1, sprite g and the offset 0, 10. Groups(5) thus gives
    // pictures 1, 2, 3, 4 and 5 pixels wide.
    std::vector<DgrpGroup> groups;
    for (int g = 0; g < count; ++g) {
        groups.emplace_back(0, std::vector<DgrpEntry>{DgrpEntry(1, g, 0, 10)});
    }
    return testkit::DgrpBody(groups);
}

class DrawGroupPreviewTest : public FormFixture {
protected:
    DrawGroupPreviewTest() {
        std::vector<testkit::Spr2Sprite> sprites;
        // Sprite k is a single row of k + 1 pixels, all of colour 1, and sprite 4 is the widest at
        // 5.
        for (int k = 0; k < 5; ++k) {
            testkit::Spr2Commands stream;
            stream.Row()
                .ColourOnly(std::vector<std::uint8_t>(static_cast<std::size_t>(k + 1), 1))
                .End();
            sprites.emplace_back(static_cast<std::uint16_t>(k + 1), 1, 7, stream.Data());
        }
        std::vector<TColor> colours(256, clBlack);
        // Only colour 1 differs from black, so finding it in the picture proves that the sprite
        // was drawn through this palette.
        colours[1] = RGB(9, 9, 9);
        IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR2", 1, "sprites", testkit::Spr2Body(sprites, 7));
        file.Chunk("DGRP", 5, "five", Groups(5));
        file.Chunk("DGRP", 2, "two", Groups(2));
        file.Chunk("DGRP", 1, "one", Groups(1));
        file.Chunk("DGRP", 0, "empty", testkit::DgrpBody({}, 20004));
        file.Chunk("DGRP", 9, "no entries", testkit::DgrpBody({DgrpGroup(0)}));
        // Sprite 1 is 2 pixels wide and is placed at x offset 2. With the 1 pixel of sprite 0 at
        // offset 0 the picture spans x 0 to 3, so a width of 4 shows that this entry was drawn
        // too.
        DgrpEntry skipped(1, 1, 2, 10);
        skipped.Type = -1;
        file.Chunk(
            "DGRP", 20, "old layout",
            testkit::DgrpBody({DgrpGroup(0x10, {DgrpEntry(1, 0, 0, 10), skipped}, 3)}, 20000));
        Open(file);
    }
    int ShownWidth() const { return form->PreviewImage->Picture().Width(); }
    void Type(const QString& text) { TypeInto(form->DGRPNo, text); }
};

TEST_F(DrawGroupPreviewTest, ShowsTheComposedGroupWithItsViewAndEntriesInTheDetails) {
    Select(3);
    EXPECT_EQ(state.PreviewKind, PreviewKind::DrawGroup);
    EXPECT_EQ(state.DrawGroupCount, 5);
    EXPECT_EQ(state.DrawGroupSet.size(), 5U);
    EXPECT_EQ(form->DGRPNo->MaxValue(), 5);
    EXPECT_EQ(ShownWidth(), 1);
    EXPECT_EQ(form->PreviewImage->Picture().Pixel(0, 0), RGB(9, 9, 9));
    EXPECT_TRUE(form->PreviewImage->Transparent());
    EXPECT_TRUE(form->DGRPNo->isVisibleTo(form.get()));
    const QStringList group = {"-------------------",
                               "Draw Group Info:",
                               "Group 1: direction 0x0000, zoom 0",
                               "Direction: 0x0000 (direction 0x0000)",
                               "Zoom: 0 (zoom 0)",
                               "Entries: 1",
                               "Entry 1: sprite: 1 (SPR2 1)",
                               "Entry 1: frame: 0",
                               "Entry 1: offset: 0, 10 (left edge, bottom edge in pixels)",
                               "Entry 1: flags: 0x0000",
                               "Entry 1: depth: 0",
                               "Entry 1: tile offset: 0, 0 (in tiles; does not move the picture)"};
    // The first nine memo lines describe the chunk as a whole; the lines of the group shown start
    // at index 9.
    EXPECT_EQ(Memo().mid(9), group);
    // Another group's lines take the place of the last one's.
    Type("2");
    // An unchanged line count rules out the new group's lines being added below the old ones.
    ASSERT_EQ(Memo().size(), 9 + group.size());
    EXPECT_EQ(Memo()[9 + 2], "Group 2: direction 0x0000, zoom 0");
    EXPECT_EQ(Memo()[9 + 7], "Entry 1: frame: 1");
}

// The old layout's entries name their type; every type but -3 is marked, and drawn all the same.
TEST_F(DrawGroupPreviewTest, OldLayoutEntriesOfAnotherTypeAreMarkedAndDrawn) {
    Select(8);
    EXPECT_EQ(ShownWidth(), 4);
    const QStringList memo = Memo();
    EXPECT_EQ(memo.value(11), "Group 1: left front, near");
    EXPECT_TRUE(memo.contains("Entry 1: type: -3 (a normal sprite)"));
    EXPECT_TRUE(memo.contains("Entry 2: type: -1 (the game is said to skip these)"));
    EXPECT_FALSE(memo.contains("Entry 1: depth: 0")) << "the 20000 layout has no depth";
}

TEST_F(DrawGroupPreviewTest, TheGroupNumberCarriesOverOrStartsOver) {
    Select(3);
    Type("3");
    EXPECT_EQ(ShownWidth(), 3);
    Select(3); // the same chunk again keeps the number
    EXPECT_EQ(form->DGRPNo->Text(), "3");
    EXPECT_EQ(ShownWidth(), 3);
    // Clamping the carried 3 to this chunk's maximum would give group 2 and a picture 2 pixels
    // wide.
    Select(4); // two groups: back to 1, not 2
    EXPECT_EQ(form->DGRPNo->Text(), "1");
    EXPECT_EQ(ShownWidth(), 1);
}

TEST_F(DrawGroupPreviewTest, TypedNumbersAreBroughtIntoRange) {
    Select(3);
    const struct {
        const char* typed;
        const char* text;
        int width;
    } cases[] = {{"9", "5", 5},  {"0", "1", 1}, {"4", "4", 4},
                 {"-3", "1", 1}, {"", "", 1},   {"x", "1", 1}};
    // An emptied box stays empty, so that a number can still be typed, while the picture falls
    // back to the first group. Text that is no number is replaced by 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(form->DGRPNo->Text(), c.text);
        EXPECT_EQ(ShownWidth(), c.width);
    }
}

TEST_F(DrawGroupPreviewTest, TheUpArrowOfAOneGroupChunkComesBackToOne) {
    Select(5);
    form->DGRPNo->StepUp();
    EXPECT_EQ(form->DGRPNo->Text(), "1");
    EXPECT_EQ(ShownWidth(), 1);
}

TEST_F(DrawGroupPreviewTest, ChunksWithoutPicturesShowAnEmptyOne) {
    // Row 6 has no groups at all, and row 7 has one group without entries.
    for (const int row : {6, 7}) {
        SCOPED_TRACE(row);
        // Group 2 of another chunk is shown first, so that both the return to 1 and the emptied
        // picture are visible changes.
        Select(3);
        Type("2");
        Select(row);
        EXPECT_EQ(form->DGRPNo->Text(), "1");
        EXPECT_TRUE(form->PreviewImage->Picture().Empty());
        EXPECT_TRUE(form->PreviewImage->isVisibleTo(form.get()));
        Type("5"); // nothing to choose: no endless clamping either
        EXPECT_TRUE(form->PreviewImage->Picture().Empty());
    }
}

} // namespace

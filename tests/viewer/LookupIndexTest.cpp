/*
 * Checks that selecting chunks reuses the lookup index made when the file was opened, and that the
 * index is rebuilt once after the file changes on disk. The sprite's width serves as the marker:
 * the picture's width tells which version of the file was drawn.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"

namespace {

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::IffWriter;

// PALT 7, an SPR2 chunk of one sprite `width` pixels wide, an SPR# chunk and a draw group
// that places the SPR2 sprite 40 times.
IffWriter FileWithSpriteWidth(std::uint16_t width, std::size_t padding = 0) {
    testkit::Spr2Commands stream;
    // One row of pixels, all with colour index 1, so the width is the only thing that varies in
    // the picture.
    stream.Row().ColourOnly(std::vector<std::uint8_t>(width, 1)).End();
    testkit::SprSharpCommands sharp;
    sharp.Row(testkit::SprSharpRow().Pixels({1, 1})).End();
    std::vector<DgrpEntry> entries(40, DgrpEntry(1, 0, 0, 10));
    IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clWhite, RGB(200, 0, 0)}));
    file.Chunk("SPR2", 1, "sprite",
               testkit::Spr2Body({testkit::Spr2Sprite(width, 1, 7, stream.Data())}, 7));
    file.Chunk("SPR#", 2, "sharp",
               testkit::SprSharpBody({testkit::SprSharpSprite(2, 1, sharp.Data())}, 7));
    file.Chunk("DGRP", 3, "group", testkit::DgrpBody({DgrpGroup(0, entries)}));
    // Changes the file's length without affecting any picture.
    file.Chunk("JUNK", 4, "padding", Bytes(padding));
    return file;
}

class LookupIndexTest : public FormFixture {};

TEST_F(LookupIndexTest, SelectionsLookUpInTheTableReadAtOpenUntilTheFileChanges) {
    Open(FileWithSpriteWidth(3));
    // Rows 2, 3 and 4 are the SPR2, SPR# and DGRP chunks, each visited twice. The loop ends on the
    // draw group, whose width is checked next.
    for (int row : {2, 3, 4, 2, 3, 4}) {
        Select(row);
    }
    EXPECT_EQ(form->PreviewImage->Picture().Width(), 3);
    EXPECT_EQ(state.LookupIndex.Passes(), 0) << "the index made at Open serves every lookup";

    // Rewrites the open file in place without opening it again, so the next selection has to
    // notice the change by itself.
    FileWithSpriteWidth(5, 100).WriteTo(temp.Path());
    Select(2);
    Select(4);
    EXPECT_EQ(form->PreviewImage->Picture().Width(), 5)
        << "the draw group shows the file as it is now";
    // Two selections followed the change but only one pass was made, so the second used the index
    // rebuilt for the first.
    EXPECT_EQ(state.LookupIndex.Passes(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace

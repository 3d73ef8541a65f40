/*
 * Checks where an object's catalogue icon comes from and how it is fitted to the icon size. IconOf
 * writes a planned file, opens it and asks MakeObjectIcon for the first object's icon; a stored
 * bitmap is preferred, then a picture drawn from the draw groups, then none, with notes giving the
 * reason for a fallback. Test sprites are filled with numbered palette colours, so a single pixel
 * tells which image or tile was drawn. FitIcon is tested alone on bitmaps painted by the test.
 */
#include "catalogue/ObjectIcon.h"

#include "CatalogueFixture.h"
#include "catalogue/ObjectFile.h"
#include "testkit/BmpWriter.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::AddCatalogueObject;
using testkit::CatalogueColour;
using testkit::CatalogueObjectPlan;
using testkit::IffWriter;

// The icon of the file's first object.
ObjectIcon IconOf(IffWriter file) {
    // The file is taken by value, so the palette goes into a copy and the caller's writer stays as
    // it was.
    testkit::AddCataloguePalette(file);
    testkit::TempFile path;
    file.WriteTo(path.Path());
    ObjectFile objects(FileSpan::WholeFile(path.Path()));
    // The ObjectFile is a named local because its object and its source are both used while the
    // icon is made. With no object listed, at(0) throws and the test fails there.
    return MakeObjectIcon(objects.Objects().at(0), objects.Source(), ReadTestBitmap);
}

ObjectIcon IconOf(const CatalogueObjectPlan& plan) {
    IffWriter file;
    AddCatalogueObject(file, plan);
    return IconOf(file);
}

bool HasNote(const ObjectIcon& icon, const std::string& part) {
    for (const std::string& note : icon.Notes) {
        if (note.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ObjectIcon, TheStoredBitmapComesFirstAtItsOwnSize) {
    // The object has a base graphic too, so a drawn icon would be possible and the stored one has
    // to win over it.
    const ObjectIcon stored = IconOf({.StoredIconSize = 37, .BaseGraphic = 100, .Colour = 30});
    EXPECT_EQ(stored.Source, IconSource::Stored);
    EXPECT_EQ(stored.Picture.Width(), 37);
    EXPECT_EQ(stored.Picture.ColorAt(5, 5), CatalogueColour(30));
    EXPECT_EQ(stored.Picture.AlphaAt(5, 5), 255);
    EXPECT_TRUE(stored.Notes.empty());

    // Under the catalogue strings ID + 2000.
    IffWriter second;
    AddCatalogueObject(second, {.CatalogueId = 500});
    // 500 + 2000 = 2500. Width and height differ so that swapping them would be noticed.
    second.Chunk("BMP_", 2500, "Icon", testkit::BmpBody(testkit::BmpPattern(20, 10, 24)));
    const ObjectIcon secondIcon = IconOf(second);
    EXPECT_EQ(secondIcon.Source, IconSource::Stored);
    EXPECT_EQ(secondIcon.Picture.Width(), 20);
    EXPECT_EQ(secondIcon.Picture.Height(), 10);
}

TEST(ObjectIcon, ABitmapThatCannotBeReadGivesWayToTheDrawnIcon) {
    IffWriter file;
    AddCatalogueObject(file, {.CatalogueId = 600, .BaseGraphic = 100, .Colour = 40});
    // Three bytes end inside the bitmap's header. The read error must end up in a note while the
    // draw group, in colour 40, still supplies the icon.
    file.Chunk("BMP_", 600, "Broken", {'B', 'M', 1});
    const ObjectIcon icon = IconOf(file);
    EXPECT_EQ(icon.Source, IconSource::Drawn);
    EXPECT_TRUE(HasNote(icon, "BMP_ 600 cannot be read: Stream read error"));
}

TEST(ObjectIcon, IsDrawnFromTheNearImageFacingTheFrontDirection) {
    // Only that image is drawn in the object's colour, every other in the next one.
    for (const std::uint16_t front : {0, 2, 4, 6}) {
        SCOPED_TRACE(front);
        const ObjectIcon icon =
            IconOf({.BaseGraphic = 100, .FrontDirection = front, .Colour = 50, .SpriteSize = 9});
        ASSERT_EQ(icon.Source, IconSource::Drawn);
        EXPECT_EQ(icon.Picture.Width(), 9);
        EXPECT_EQ(icon.Picture.Height(), 9);
        // Pixel (4, 4) is the middle of the 9 x 9 sprite. Any other image of the group would show
        // colour 51 here.
        EXPECT_EQ(icon.Picture.ColorAt(4, 4), CatalogueColour(50));
        EXPECT_EQ(icon.Picture.AlphaAt(4, 4), 255);
        EXPECT_TRUE(icon.Notes.empty());
    }
    // A direction no image faces: another near image, with a note.
    const ObjectIcon odd = IconOf({.BaseGraphic = 100, .FrontDirection = 1, .Colour = 50});
    EXPECT_EQ(odd.Source, IconSource::Drawn);
    EXPECT_TRUE(HasNote(odd, "no near image facing 32"));
}

TEST(ObjectIcon, TheThumbnailFieldChoosesAmongTheGraphics) {
    struct Case {
        std::uint16_t Count;
        std::int16_t Thumbnail;
        std::int32_t Expected;
    };
    // The thumbnail is added to the base graphic when it is below the count: with 3 graphics, 2
    // gives 100 + 2 = 102. At 3, at -1 or with no graphics the result stays at 100.
    for (const Case& test :
         {Case{3, 1, 101}, Case{3, 2, 102}, Case{3, 3, 100}, Case{3, -1, 100}, Case{0, 0, 100}}) {
        ObjectDefinition definition;
        definition.Fields.assign(110, 0);
        definition.Fields[ObjdPlace::BaseGraphic] = 100;
        definition.Fields[ObjdPlace::GraphicCount] = test.Count;
        // The fields are unsigned, so -1 is stored as 0xFFFF; it must not lead to a group far from
        // the base.
        definition.Fields[ObjdPlace::ThumbnailGraphic] = static_cast<std::uint16_t>(test.Thumbnail);
        EXPECT_EQ(IconDrawGroupId(definition), test.Expected) << test.Thumbnail;
    }
}

TEST(ObjectIcon, TheTilesOfAMultiTileObjectArePlacedBySubIndex) {
    // Facing the default way the view is turned half round: tile x 1 lands half a tile
    // left and up of tile 0, tile y 1 half a tile right and up; the nearest tile is drawn last.
    const ObjectIcon icon = IconOf({.Name = "Table",
                                    .BaseGraphic = 100,
                                    .SpriteSize = 10,
                                    .MasterId = 3,
                                    .Tiles = {{.ObjdId = 201, .SubIndex = 0x0000, .Colour = 20},
                                              {.ObjdId = 202, .SubIndex = 0x0001, .Colour = 60},
                                              {.ObjdId = 203, .SubIndex = 0x0100, .Colour = 90}}});
    ASSERT_EQ(icon.Source, IconSource::Drawn);
    // x from -64 to 74, y from -42 to 0.
    EXPECT_EQ(icon.Picture.Width(), 138);
    EXPECT_EQ(icon.Picture.Height(), 42);
    // Tile 0 starts at x 0 and y -10, which is (64, 32) once the corner (-64, -42) is moved to 0.
    // Adding 5 reaches the middle of its 10 x 10 sprite.
    EXPECT_EQ(icon.Picture.ColorAt(64 + 5, 32 + 5), CatalogueColour(20));
    EXPECT_EQ(icon.Picture.ColorAt(5, 5), CatalogueColour(60));
    EXPECT_EQ(icon.Picture.ColorAt(128 + 5, 5), CatalogueColour(90));
    // Row 20 lies below the two upper tiles (rows 0 to 9) and above tile 0 (from row 32), so
    // nothing was drawn there.
    EXPECT_EQ(icon.Picture.AlphaAt(64 + 5, 20), 0);
}

TEST(ObjectIcon, WithoutAStoredIconOrDrawGroupsThereIsNoneAndTheNotesSayWhy) {
    const ObjectIcon nothing = IconOf({.BaseGraphic = 0});
    EXPECT_EQ(nothing.Source, IconSource::None);
    EXPECT_TRUE(HasNote(nothing, "no DGRP 0"));

    IffWriter missingSprites;
    missingSprites.Chunk("OBJD", 5, "lamp", testkit::CatalogueObjd({}, 0, 0, 700));
    // Here the group exists but has no image, which needs a note different from that for a missing
    // group.
    missingSprites.Chunk("DGRP", 700, "no sprites", {0x24, 0x4E, 0, 0, 0, 0});
    const ObjectIcon noGroups = IconOf(missingSprites);
    EXPECT_EQ(noGroups.Source, IconSource::None);
    EXPECT_TRUE(HasNote(noGroups, "DGRP 700 holds no image"));
}

TEST(FitIcon, ScalesDownByAveragingAndCentresWithoutScalingUp) {
    AlphaBitmap wide(74, 37, "test");
    for (int y = 0; y < 37; ++y) {
        for (int x = 0; x < 74; ++x) {
            // Columns alternate between a colour and transparency.
            if (x % 2 == 0) {
                wide.Blend(x, y, RGB(200, 100, 0), 255);
            }
        }
    }
    const AlphaBitmap fitted = FitIcon(wide);
    ASSERT_EQ(fitted.Width(), IconSize);
    ASSERT_EQ(fitted.Height(), IconSize);
    // 37 x 18 (rounded down) in the middle: rows 9 to 26.
    EXPECT_EQ(fitted.AlphaAt(0, 8), 0);
    // The colour must come out undimmed: averaging in the transparent column unweighted would give
    // (100, 50, 0). Only the alpha is halved, 255 / 2 being about 128.
    EXPECT_EQ(fitted.ColorAt(10, 9), RGB(200, 100, 0));
    EXPECT_NEAR(fitted.AlphaAt(10, 9), 128, 1);
    EXPECT_EQ(fitted.AlphaAt(10, 27), 0);

    AlphaBitmap small(5, 3, "test");
    small.Blend(0, 0, RGB(1, 2, 3), 255);
    const AlphaBitmap centred = FitIcon(small);
    // Centred in 37 x 37: (37 - 5) / 2 = 16 and (37 - 3) / 2 = 17, so the pixel at (0, 0) lands at
    // (16, 17).
    EXPECT_EQ(centred.ColorAt(16, 17), RGB(1, 2, 3));
    EXPECT_EQ(centred.AlphaAt(16, 17), 255);
    EXPECT_EQ(centred.AlphaAt(17, 17), 0);
    // An empty bitmap has no size to scale by and must still give a transparent icon.
    EXPECT_EQ(FitIcon(AlphaBitmap()).AlphaAt(18, 18), 0);
}

} // namespace

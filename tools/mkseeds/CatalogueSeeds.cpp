/*
 * Makes three object files for catalogue reading: complete objects, a multi-tile table with a
 * stray tile, and definitions that lack most of their data. The first two files get the palette
 * before their objects, and the objects refer to their graphics by number.
 */
#include "Seeds.h"

#include "testkit/CatalogueWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"

// Objects as the catalogue reads them: a stored icon, a drawn one, a multi-tile object with a
// tile whose master is missing, and definitions cut short.
SeedSet CatalogueSeeds() {
    testkit::IffWriter objects;
    testkit::AddCataloguePalette(objects);
    testkit::AddCatalogueObject(objects,
                                {.ObjdId = 128, .Guid = 1, .Name = "Chair", .StoredIconSize = 8});
    testkit::AddCatalogueObject(objects, {.ObjdId = 129,
                                          .Guid = 2,
                                          .Name = "Lamp",
                                          .CatalogueId = 2001,
                                          .BaseGraphic = 100,
                                          .SpriteSize = 4});
    testkit::IffWriter tiles;
    testkit::AddCataloguePalette(tiles);
    testkit::AddCatalogueObject(tiles, {.ObjdId = 200,
                                        .Name = "Table",
                                        .BaseGraphic = 300,
                                        .SpriteSize = 4,
                                        .MasterId = 5,
                                        .Tiles = {{201, 0x0000, 9}, {202, 0x0101, 40}}});
    // The 6 differs from the table's MasterId, 5, so no object in this file is the tile's master,
    // though both name graphic 300.
    tiles.Chunk("OBJD", 203, "stray tile", testkit::CatalogueObjd({}, 6, 0x0001, 300));
    testkit::IffWriter cut;
    cut.Chunk("OBJD", 1, "short", testkit::ObjdBody(12));
    // BaseGraphic 7 matches the ID of the DGRP chunk below, whose body is empty, so following the
    // number leads to a draw group without content.
    cut.Chunk("OBJD", 2, "no strings",
              testkit::ObjdBody(30, {{testkit::ObjdField::BaseGraphic, 7}}));
    cut.Chunk("DGRP", 7, "empty", {});
    return {
        {"objects.iff", objects.Build()}, {"tiles.iff", tiles.Build()}, {"cut.iff", cut.Build()}};
}

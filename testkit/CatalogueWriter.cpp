/*
 * Writes catalogue objects into an IFF file: definitions, texts, icons and the drawings they point
 * at. AddCatalogueObject drives the rest from one plan, adding either a single object with its own
 * drawing or a master without graphics, followed by one definition and drawing per tile. A drawing
 * and its sprites share an id, and the sprites name a palette chunk that AddCataloguePalette
 * writes separately, so a file needs that call as well to hold their colours.
 */
#include "testkit/CatalogueWriter.h"

#include "testkit/BmpWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

namespace testkit {

namespace {

constexpr std::size_t MasterIdField = 9;
constexpr std::size_t SubIndexField = 10;
constexpr std::size_t FrontDirectionField = 60;
constexpr std::uint16_t MasterSubIndex = 0xFFFF;

// Direction bits at each zoom: far, middle, near.
constexpr std::uint32_t Directions[] = {0x01, 0x04, 0x10, 0x40};
constexpr std::uint32_t NearZoom = 3;

Bytes IconBitmap(int size, std::uint8_t colour) {
    BmpImage image;
    image.Width = size;
    image.Height = size;
    image.BitCount = 24;
    image.Pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                        CatalogueColour(colour));
    return BmpBody(image);
}

// Twelve images; sprite 0 of the SPR2 `spriteId` (the icon's colour) for the near image
// facing `direction`, sprite 1 for every other.
Bytes TwelveImages(std::uint16_t spriteId, std::uint32_t direction) {
    std::vector<DgrpGroup> groups;
    for (std::uint32_t zoom = 1; zoom <= NearZoom; ++zoom) {
        for (const std::uint32_t bit : Directions) {
            const int sprite = zoom == NearZoom && bit == direction ? 0 : 1;
            groups.emplace_back(bit, std::vector{DgrpEntry(spriteId, sprite, 0, 0)}, zoom);
        }
    }
    return DgrpBody(groups);
}

void AddDrawing(IffWriter& file, std::uint16_t id, std::uint8_t colour, int size,
                std::uint16_t frontDirection) {
    // Four steps of eight round from the front: front 0 gives bit 4, 0x10, and front 6 gives 10 &
    // 7 = 2, 0x04. Only even fronts land on a bit in Directions; with an odd one, all twelve
    // images would use sprite 1.
    const std::uint32_t direction = 1U << ((frontDirection + 4U) & 7U);
    file.Chunk("DGRP", id, "Images", TwelveImages(id, direction));
    // The second sprite is one palette index higher, so a reader that picks the wrong image shows
    // a different index; 255 wraps to 0.
    file.Chunk(
        "SPR2", id, "Sprites",
        Spr2Body({Spr2Sprite(static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size),
                             CataloguePaletteId, SolidSprite(size, size, colour)),
                  Spr2Sprite(static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size),
                             CataloguePaletteId,
                             SolidSprite(size, size, static_cast<std::uint8_t>(colour + 1)))},
                 CataloguePaletteId));
}

} // namespace

void AddCataloguePalette(IffWriter& file) {
    std::vector<TColor> colours;
    // The counter is an int because a std::uint8_t would wrap before reaching 256 and the loop
    // would not end.
    for (int entry = 0; entry < 256; ++entry) {
        colours.push_back(CatalogueColour(static_cast<std::uint8_t>(entry)));
    }
    file.Chunk("PALT", CataloguePaletteId, "Catalogue colours", PaltBody(colours));
}

Bytes SolidSprite(int width, int height, std::uint8_t colour, std::uint8_t depth) {
    Spr2Commands rows;
    for (int y = 0; y < height; ++y) {
        rows.Row();
        rows.Pixels(std::vector<DepthColour>(static_cast<std::size_t>(width), {depth, colour}));
    }
    rows.End();
    return rows.Data();
}

Bytes CatalogueObjd(const CatalogueObjectPlan& plan, std::uint16_t masterId, std::uint16_t subIndex,
                    std::uint16_t baseGraphic) {
    Bytes body = ObjdBody(110, {{ObjdField::Version, 138},
                                {ObjdField::BaseGraphic, baseGraphic},
                                {ObjdField::GraphicCount, baseGraphic != 0 ? 1 : 0},
                                {ObjdField::TreeTable, plan.TreeTable},
                                {ObjdField::Type, plan.Type},
                                {ObjdField::Slots, plan.Slots},
                                {MasterIdField, masterId},
                                {SubIndexField, subIndex},
                                {ObjdField::Price, plan.Price},
                                {ObjdField::CatalogueStrings, plan.CatalogueId},
                                {FrontDirectionField, plan.FrontDirection}});
    // The GUID is put into the finished body. A master and its tiles all come through here with
    // the same plan, so they share one GUID.
    PutObjdGuid(body, plan.Guid);
    return body;
}

void AddCatalogueObject(IffWriter& file, const CatalogueObjectPlan& plan) {
    const bool tiled = plan.MasterId != 0;
    // A tiled object's master carries no graphic of its own, so its base graphic is 0 and the
    // count with it; a single object has master id and sub-index 0.
    file.Chunk("OBJD", plan.ObjdId, plan.Name,
               CatalogueObjd(plan, tiled ? plan.MasterId : 0, tiled ? MasterSubIndex : 0,
                             tiled ? 0 : plan.BaseGraphic));
    if (plan.CatalogueId != 0) {
        file.Chunk("CTSS", plan.CatalogueId, "Catalogue",
                   FormattedStringTable(0xFFFD, {{plan.Name, "", 1}, {plan.Description, "", 1}}));
    }
    if (plan.StoredIconSize) {
        file.Chunk("BMP_", plan.CatalogueId, "Icon", IconBitmap(*plan.StoredIconSize, plan.Colour));
    }
    if (!tiled && plan.BaseGraphic != 0) {
        AddDrawing(file, plan.BaseGraphic, plan.Colour, plan.SpriteSize, plan.FrontDirection);
    }
    for (std::size_t i = 0; i < plan.Tiles.size(); ++i) {
        const CatalogueTile& tile = plan.Tiles[i];
        // With a base of 100 the third tile draws from group 102, so the ids from the base up must
        // be free for as many tiles as the plan has.
        const auto group = static_cast<std::uint16_t>(plan.BaseGraphic + i);
        file.Chunk("OBJD", tile.ObjdId, plan.Name + " tile",
                   CatalogueObjd(plan, plan.MasterId, tile.SubIndex, group));
        AddDrawing(file, group, tile.Colour, plan.SpriteSize, plan.FrontDirection);
    }
}

} // namespace testkit

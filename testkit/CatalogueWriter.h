#pragma once

// Builders for whole catalogue objects: an OBJD with its catalogue strings, a stored icon
// or the draw groups and sprites its icon is drawn from. For tests, benchmarks and the demo.
//
//   IffWriter file;
//   AddCataloguePalette(file);
//   AddCatalogueObject(file, {.ObjdId = 128, .Guid = 0x1234, .Name = "Chair"});

#include "graphics/Color.h"
#include "testkit/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

class IffWriter;

// The palette every catalogue sprite uses (PALT 1): entry c is CatalogueColour(c).
inline constexpr std::uint16_t CataloguePaletteId = 1;
constexpr TColor CatalogueColour(std::uint8_t entry) {
    return RGB(entry, 70, 50);
}
void AddCataloguePalette(IffWriter& file);

// An SPR2 body of one width x height sprite of one colour entry at one depth.
Bytes SolidSprite(int width, int height, std::uint8_t colour, std::uint8_t depth = 100);

// One tile of a multi-tile object: its OBJD and the colour its sprite is drawn in.
struct CatalogueTile {
    std::uint16_t ObjdId = 0;
    std::uint16_t SubIndex = 0;
    std::uint8_t Colour = 10;
};

struct CatalogueObjectPlan {
    std::uint16_t ObjdId = 128;
    std::uint32_t Guid = 0;
    std::uint16_t Price = 0;
    std::uint16_t Type = 4;
    std::string Name{};
    std::string Description{};
    // The CTSS and stored icon ID (field 40); the strings are written when it is not 0.
    std::uint16_t CatalogueId = 2000;
    // Stores a 24-bit BMP_ of this size, in the colour entry `Colour`, under CatalogueId.
    std::optional<int> StoredIconSize{};
    // The first draw group (field 2); draw groups and sprites are written when it is not 0.
    std::uint16_t BaseGraphic = 0;
    // The front direction (field 60).
    std::uint16_t FrontDirection = 0;
    std::uint8_t Colour = 10;
    // The TTAB (field 6) and SLOT (field 19) the object names; written by the caller.
    std::uint16_t TreeTable = 0;
    std::uint16_t Slots = 0;
    // The sprite size of every image; the sprite ID of each group is the group's ID.
    int SpriteSize = 12;
    // Not 0: a multi-tile object of these tiles, its master (sub-index 0xFFFF) with this ID.
    std::uint16_t MasterId = 0;
    std::vector<CatalogueTile> Tiles{};
};

// An OBJD body of 110 fields with the plan's fields filled in.
Bytes CatalogueObjd(const CatalogueObjectPlan& plan, std::uint16_t masterId, std::uint16_t subIndex,
                    std::uint16_t baseGraphic);

// Adds the object's OBJD (and its tiles'), its CTSS, and its icon: the stored BMP_, or per
// drawn definition a DGRP of twelve images (each direction at each zoom; only the near image
// facing the object's icon direction is drawn in its colour, the others in colour + 1) and the
// SPR2 it names.
void AddCatalogueObject(IffWriter& file, const CatalogueObjectPlan& plan);

} // namespace testkit

#pragma once

#include "iff/FileSpan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where an object's icon comes from.
enum class IconSource : std::uint8_t {
    Pending, // not made yet
    None,    // neither stored nor drawable; the notes say why
    Stored,  // the BMP_ of the catalogue strings ID (or that ID + 2000)
    Drawn,   // composed from the object's draw groups
};

// The icon's pixels in the form the index keeps them (PNG, made by an IconCodec).
using IconBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One object as the game's catalogue shows it: a single-tile OBJD (master ID 0), or the
// master of a multi-tile object (sub-index 0xFFFF) standing for its tiles. Texts are 8-bit
// as stored (Windows-1252).
struct CatalogueObject {
    // The file that holds the object: a loose file or an archive entry.
    FileSpan File;
    // Its place among the objects of that file, from 0.
    std::uint32_t Position = 0;
    std::int32_t ObjdId = 0;
    std::string Label{};
    std::uint32_t Guid = 0;
    std::string Name{};
    std::string Description{};
    std::uint16_t Price = 0;
    std::uint16_t MasterId = 0;
    std::uint16_t SubIndex = 0;
    std::uint16_t CatalogueId = 0;
    std::uint16_t Type = 0;
    std::uint16_t TileCount = 0;
    IconSource Icon = IconSource::Pending;
    // The icon fitted into IconSize x IconSize; empty while pending or without an icon.
    IconBytes SmallIcon{};
    // What is missing or damaged: strings, icon, draw groups, tiles.
    std::vector<std::string> Notes{};
};

// The size of an icon in the game's catalogue.
inline constexpr int IconSize = 37;

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The places of the OBJD fields the catalogue reads (field n at byte 2n), as the OBJD view
// names them.
namespace ObjdPlace {
inline constexpr std::size_t BaseGraphic = 2;
inline constexpr std::size_t GraphicCount = 3;
inline constexpr std::size_t Type = 8;
inline constexpr std::size_t MasterId = 9;
inline constexpr std::size_t SubIndex = 10;
inline constexpr std::size_t Price = 17;
inline constexpr std::size_t CatalogueStrings = 40;
inline constexpr std::size_t FrontDirection = 60;
inline constexpr std::size_t ThumbnailGraphic = 74;
} // namespace ObjdPlace

// The sub-index of a multi-tile object's master.
inline constexpr std::uint16_t MasterSubIndex = 0xFFFF;

// One OBJD chunk's fields.
struct ObjectDefinition {
    std::int32_t ChunkId = 0;
    std::string Label;
    // Every whole 16-bit field of the body, field n at place n.
    std::vector<std::uint16_t> Fields;
    // Fields 13 and 14, low word first; nothing when the body ends before them.
    std::optional<std::uint32_t> Guid;

    // The field at `place`, 0 when the body ends before it.
    [[nodiscard]] std::uint16_t Field(std::size_t place) const {
        return place < Fields.size() ? Fields[place] : std::uint16_t{0};
    }
    // Whether the body holds the field whole.
    [[nodiscard]] bool Has(std::size_t place) const { return place < Fields.size(); }
};

ObjectDefinition ReadObjectDefinition(const CIFFType& chunk);

// One object of a file: its master definition and, for a multi-tile object, its tiles in file
// order. A tile whose master the file does not hold is an object of its own, with a note.
struct ObjectGroup {
    ObjectDefinition Master;
    std::vector<ObjectDefinition> Tiles;
    std::vector<std::string> Notes;
};

// The objects of the OBJD chunks of a file in file order: single-tile definitions (master ID
// 0) and multi-tile masters with the tiles that share their master ID.
std::vector<ObjectGroup> GroupObjects(std::vector<ObjectDefinition> definitions);

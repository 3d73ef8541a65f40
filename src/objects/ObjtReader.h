#pragma once

#include "objects/FieldView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The objects a saved house uses (an objt chunk): the header 0, version (2 or 3), "tjbo", then
// entries to the end of the body, each a GUID, four 16-bit fields of unknown use, the type ID
// the house's object data uses for the object, the OBJD type, the object's name (ended by a
// zero byte, padded with a zero to an even length) and in version 3 a 32-bit field after it.
struct ObjtEntry {
    std::uint32_t Guid = 0;
    std::array<std::uint16_t, 4> Unknown{};
    std::uint16_t TypeId = 0;
    std::uint16_t ObjdType = 0;
    std::string Name;
    std::optional<std::int32_t> Extra{}; // version 3

    bool operator==(const ObjtEntry&) const = default;
};

// The entries the body holds whole, in order; an entry the body ends inside is left out.
std::vector<ObjtEntry> ReadObjtEntries(std::span<const std::uint8_t> body);

// The entries as rows, one an entry field, the GUID linking to the OBJD chunk holding it.
FieldRows ReadObjt(std::span<const std::uint8_t> body);

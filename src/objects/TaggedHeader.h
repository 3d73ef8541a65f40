#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The header several object chunks share: four 32-bit little-endian fields, 0, the version,
// the chunk's tag as stored (its type reversed, "fJBO" for OBJf) and a count.
struct TaggedHeader {
    std::uint32_t Version = 0;
    std::uint32_t Count = 0;
};

// Reads the header into rows; `countField` names the count ("entry points", "slots", ...).
// Nothing when the body ends inside it.
std::optional<TaggedHeader> ReadTaggedHeader(FieldView& view, std::string_view tag,
                                             std::string_view countField);

// The rows of the three fields in front of the count, for headers that go on differently.
std::optional<std::uint32_t> ReadTagAndVersion(FieldView& view, std::string_view tag);

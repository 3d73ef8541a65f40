#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The name of a primitive (an opcode below 256) as public descriptions of the game's routines
// give it; nothing for a number none names. Each of these names rests on one description, so
// the rows that show one are marked unverified.
std::optional<std::string_view> PrimitiveName(std::uint16_t opcode);

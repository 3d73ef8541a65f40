#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A TTAB body (an object's interactions): the interaction count and the version (16-bit
// each), in versions 9 and 10 a compression byte (1: the interactions are field-encoded), then
// the interactions. Each holds its action and guard routines (16-bit), the motive entry
// count, flags and string index (32-bit), from version 7 on the attenuation code, attenuation
// value (a float), autonomy threshold and joining index, then its motive entries (from
// version 7 on minimum, delta and personality, 16-bit each; before, the delta alone), and in
// version 10 one more 32-bit field. Versions below 4 and above 10 have no known layout.
// `names` are the texts of the TTAs chunk with the TTAB's ID: the string index names the
// interaction.
FieldRows ReadTtab(std::span<const std::uint8_t> body, const RoutineLabels& routines,
                   const std::vector<std::string>& names = {});

#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <span>

// A TTAB body (an object's interactions): the interaction count and the version (16-bit
// each), in versions 9 and above a compression byte, then the interactions. Each starts with
// its action and guard routines (16-bit each). In versions below 9 the fields after them are
// read as commonly described and marked unverified: the motive entry count, flags and string
// index (32-bit each), from version 7 on the attenuation code and value, the autonomy
// threshold and the joining index, then the motive entries (three 16-bit fields each from
// version 7 on, two before). The packed interactions of later versions are shown raw.
FieldRows ReadTtab(std::span<const std::uint8_t> body, const RoutineLabels& routines);

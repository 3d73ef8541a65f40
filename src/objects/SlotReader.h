#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A SLOT body (the places where Sims and objects meet an object): the header 0, version,
// "TOLS", N, then N records of 34 bytes in version 4 and longer ones in later versions (6: 54,
// 7: 58, 8: 62, 9: 66, 10: 70). Every record starts with the version-4 part: type (16-bit),
// x, y and altitude (floats), three preferences, flags and the snap target (32-bit each); the
// rest of a longer record is shown raw. Slot i is named by `names[i]` where there is one: the
// caller passes the texts of STR# 257 of the same file, or none.
FieldRows ReadSlot(std::span<const std::uint8_t> body, const std::vector<std::string>& names);

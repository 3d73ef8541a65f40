#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A SLOT body (the places where Sims and objects meet an object): the header 0, version,
// "TOLS", N, then N records (versions 4-10). Every record holds type (16-bit), x, y and
// altitude (floats), the standing, sitting and ground bonus preferences, flags and the snap
// target (32-bit each); from version 6 on the minimum, maximum and optimal proximity (stored
// in sixteenths up to version 9), the maximum size and a field of unknown use; version 7 adds
// the gradient (a float), 8 the height, 9 the facing, 10 the resolution. Slot i is named by
// `names[i]` where there is one: the caller passes the texts of STR# 257 of the same file, or none.
FieldRows ReadSlot(std::span<const std::uint8_t> body, const std::vector<std::string>& names);

#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>

// Chunks that name something kept elsewhere, one name each.

// An FWAV body: the name of a sound, ended by a zero byte.
FieldRows ReadFwav(std::span<const std::uint8_t> body);

// A GLOB body: the name of the semi-global file the object's routines come from, stored bare,
// ended by a zero byte, or after a count byte (a first byte below 48, the digit '0', is a
// count, since names begin with a printable character).
FieldRows ReadGlob(std::span<const std::uint8_t> body);

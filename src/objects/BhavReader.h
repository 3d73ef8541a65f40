#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <span>

// A BHAV body (a routine): a 12-byte header, then one 12-byte instruction after another. The
// header holds the signature (0x8000-0x8003) and the instruction count (16-bit each); its
// other bytes are described in two ways, so they are shown raw with both readings of the
// local count beside the argument count. An instruction is its opcode (16-bit: a primitive
// below 256, otherwise a call of a global, private or semi-global routine, with the routine's
// label and link where `routines` holds it), its true and false targets (a byte each: 253
// error, 254 true, 255 false, otherwise an instruction number) and 8 operand bytes.
FieldRows ReadBhav(std::span<const std::uint8_t> body, const RoutineLabels& routines);

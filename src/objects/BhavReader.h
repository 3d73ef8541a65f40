#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <span>

// A BHAV body (a routine): a header, then one 12-byte instruction after another. The header
// starts with the signature (16-bit); 0x8002 then holds the instruction count (16-bit), the
// routine's type, its argument count (a byte each), its local count and its version (16-bit
// each) and 2 unused bytes; 0x8000 and 0x8001 the count and 8 bytes of unknown use; 0x8003
// (the online game's form) the type, argument and local counts (a byte each), 2 unused bytes,
// the version (16-bit) and the count (32-bit). An instruction is its opcode (16-bit: a
// primitive below 256, named where a description names it, otherwise a call of a global,
// private or semi-global routine, with the routine's label and link where `routines` holds
// it), its true and false targets (a byte each: 253 error, 254 true, 255 false, otherwise an
// instruction number) and 8 operand bytes.
FieldRows ReadBhav(std::span<const std::uint8_t> body, const RoutineLabels& routines);

#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <optional>
#include <span>

// An OBJD body (an object definition): 16-bit fields, field n at byte 2n, one row each, named
// where the field is known and "field n" otherwise. The fields that name another chunk link
// to it: the base graphic (DGRP), the tree table (TTAB), the body strings (STR#), the slots
// (SLOT), the catalogue strings (CTSS) and the routines (BHAV, where `routines` holds them);
// the GUID (fields 13 and 14, low word first) links to the OBJD chunk holding it.
FieldRows ReadObjd(std::span<const std::uint8_t> body, const RoutineLabels& routines);

// The GUID of an OBJD body, for following a GUID link; nothing when the body is too short.
std::optional<std::uint32_t> ReadObjdGuid(std::span<const std::uint8_t> body);

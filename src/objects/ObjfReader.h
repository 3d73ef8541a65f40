#pragma once

#include "objects/FieldView.h"
#include "objects/Routines.h"

#include <cstdint>
#include <span>

// An OBJf body (the object's entry points): the header 0, version, "fJBO", N, then N pairs of
// 16-bit routine numbers, guard then action. One row per entry point, named where its use is
// known; its link selects the action routine (the guard's when there is no action).
FieldRows ReadObjf(std::span<const std::uint8_t> body, const RoutineLabels& routines);

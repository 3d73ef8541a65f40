#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>

// The chunks of a saved house and its family, as thinly described: every row after the
// header is unverified and carries its stored bytes.

// HOUS: the header 0, version, "SUOH", four 32-bit fields of unknown use, the camera direction
// and two more 16-bit fields, a GUID and the roof's name (ended by a zero byte).
FieldRows ReadHous(std::span<const std::uint8_t> body);

// FAMI: the header 0, version, "IMAF", the house, family number, budget, net worth, friends
// and a field of unknown use (32-bit each), then the GUIDs of the members to the end.
FieldRows ReadFami(std::span<const std::uint8_t> body);

// SIMI: the header 0, version, "IMIS", then 32 globals (16-bit), 64 when the version is above
// 0x3F; the lot values and budget days after them are shown raw.
FieldRows ReadSimi(std::span<const std::uint8_t> body);

// THMB: five 32-bit fields of a house's thumbnail: width, height and three offsets.
FieldRows ReadThmb(std::span<const std::uint8_t> body);

#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The label chunks. Their texts are stored in one of two forms by version: ended by a zero
// byte and padded with 0xA3 to an even length, or after a length in 7-bit groups (as the
// FC FF string tables store their texts), unpadded.

// A TRCN body (the constants of the BCON chunk with the same ID, described): the header 0,
// version (0-2), "NCRT" (or 0), N, then N entries: used and default value (32-bit), label and
// comment (versions 0 and 1 zero-ended, 2 counted), from version 1 on a range-enabled byte and
// the minimum and maximum (16-bit).
FieldRows ReadTrcn(std::span<const std::uint8_t> body);

// The labels of a TRCN body alone, in order, for the constants they name.
std::vector<std::string> ReadTrcnLabels(std::span<const std::uint8_t> body);

// A TPRP body (names of a routine's parameters and locals): the header 0, version (2-5),
// "PRPT" (or 0), the parameter count and the local count, then the parameter labels and the
// local labels (version 5 counted, earlier zero-ended); the flags after them are shown raw.
FieldRows ReadTprp(std::span<const std::uint8_t> body);

// An FCNS body (named tuning values of a global file): the header 0, version (1 or 2),
// "SNCF" (or 0), N, then N entries: name, value (a float), description (version 1 zero-ended,
// 2 counted).
FieldRows ReadFcns(std::span<const std::uint8_t> body);

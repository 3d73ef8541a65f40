#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The label chunks. Their layout is thinly described, so every label row is unverified: the
// labels are taken as texts ended by a zero byte, with padding bytes 0xA3 between them skipped.

// A TRCN body (labels of the constants of the BCON chunk with the same ID): the header 0,
// version, "NCRT", N, then N labels.
FieldRows ReadTrcn(std::span<const std::uint8_t> body);

// The labels of a TRCN body alone, in order, for the constants they name.
std::vector<std::string> ReadTrcnLabels(std::span<const std::uint8_t> body);

// A TPRP body (names of a routine's parameters and locals): the header 0, version, "PRPT",
// the parameter count and the local count, then the parameter labels and the local labels.
FieldRows ReadTprp(std::span<const std::uint8_t> body);

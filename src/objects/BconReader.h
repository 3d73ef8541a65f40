#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A BCON body (an object's constants): a count byte, a flags byte, then that many signed
// 16-bit constants. Constant i is named by `labels[i]` where there is one: the caller passes
// the labels of the TRCN chunk with the same ID (ReadTrcnLabels), or none.
FieldRows ReadBcon(std::span<const std::uint8_t> body, const std::vector<std::string>& labels);

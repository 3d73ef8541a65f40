#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The walls (WALm) and floors (FLRm) a saved house uses, as names and the IDs the house's
// data gives them. Read as the header 0, version, the tag ("mLAW", "mRLF"), a count, then per
// entry a 32-bit ID and the name, ended by a zero byte and padded with a zero to an even
// length. The entry layout is thinly described, so its rows are unverified.
struct NamedId {
    std::string Name;
    std::uint32_t Id = 0;

    bool operator==(const NamedId&) const = default;
};

// The entries the body holds whole, in order, at most as many as the count says.
std::vector<NamedId> ReadWallNames(std::span<const std::uint8_t> body);
std::vector<NamedId> ReadFloorNames(std::span<const std::uint8_t> body);

FieldRows ReadWalm(std::span<const std::uint8_t> body);
FieldRows ReadFlrm(std::span<const std::uint8_t> body);

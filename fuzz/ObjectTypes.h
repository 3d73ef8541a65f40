#pragma once

// The chunk types the object_views harness picks from with the first byte of its input; the
// seeds of tools/mkseeds put the same byte in front of each body.

#include <array>
#include <cstdint>
#include <string_view>

namespace fuzz {

// New types go at the end, so the seeds and findings of the earlier ones keep their byte.
inline constexpr std::array<std::string_view, 23> ObjectTypes = {
    "OBJD", "OBJf", "BHAV", "TTAB", "SLOT", "BCON", "TRCN", "TPRP", "GLOB", "FWAV", "rsmp", "objt",
    "WALm", "FLRm", "FCNS", "HOUS", "FAMI", "SIMI", "THMB", "TATT", "CARR", "TREE", "TMPL"};

// The byte that selects `type`.
constexpr std::uint8_t ObjectTypeByte(std::string_view type) {
    for (std::size_t i = 0; i < ObjectTypes.size(); ++i) {
        if (ObjectTypes[i] == type) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0xFF;
}

} // namespace fuzz

#pragma once

// Builder for DGRP chunk bodies, for tests, fuzz seeds, benchmarks and the demo file.
//
//   Bytes body = DgrpBody({DgrpGroup(0, {DgrpEntry(128, 0, 10, 50)})});
//
// Every field is little-endian and packed: a 2-byte version, a 4-byte group count, then per
// group three 4-byte words (flags, parameter, entry count) and 32 bytes per entry.

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace testkit {

struct DgrpEntry {
    DgrpEntry(std::int32_t spriteId, std::int32_t spriteIndex, std::int32_t x, std::int32_t y,
              std::int32_t flags = 0)
        : SpriteId(spriteId), SpriteIndex(spriteIndex), X(x), Y(y), Flags(flags) {}

    std::int32_t SpriteId;
    std::int32_t SpriteIndex;
    std::int32_t X;
    // The sprite's bottom edge.
    std::int32_t Y;
    std::int32_t Word5 = 0;
    // Bit 0: drawn mirrored.
    std::int32_t Flags;
    std::int32_t Word7 = 0;
    std::int32_t Word8 = 0;
};

struct DgrpGroup {
    explicit DgrpGroup(std::uint32_t flags, std::vector<DgrpEntry> entries = {},
                       std::uint32_t param = 0)
        : Flags(flags), Param(param), Entries(std::move(entries)) {}

    std::uint32_t Flags;
    std::uint32_t Param;
    std::vector<DgrpEntry> Entries;
    // The entry count as written; the number of entries when unset.
    std::optional<std::uint32_t> EntryCountField;
};

// A DGRP body holding the groups in order. `groupCountField` replaces the written group count.
Bytes DgrpBody(const std::vector<DgrpGroup>& groups, std::uint16_t version = 20004,
               std::optional<std::uint32_t> groupCountField = std::nullopt);

} // namespace testkit

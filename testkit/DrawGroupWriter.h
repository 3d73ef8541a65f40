#pragma once

// Builder for DGRP chunk bodies, for tests, fuzz seeds, benchmarks and the demo file.
//
//   Bytes body = DgrpBody({DgrpGroup(0x10, {DgrpEntry(128, 0, 10, 50)}, 3)});
//
// Every field is little-endian and packed. The version picks the layout:
//   20000  u16 group count; per group u16 entry count, u8 direction, u8 zoom; 12 bytes per
//          entry: i16 type, u16 sprite ID, u16 frame, u16 flags, i16 x, i16 y
//   20001  the same, each entry followed by its 32-bit depth word (16 bytes)
//   20003  u32 group count; per group u32 direction, u32 zoom, u32 entry count; 24 bytes per
//          entry: sprite ID, frame, x, y, depth word, flags
//   20004  (and any other version) the same with two more words, the offset in tiles (32)
// A field wider than its place in the old layouts is cut to its low 16 (or 8) bits.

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
    // The depth: a 32-bit float's bits.
    std::int32_t Word5 = 0;
    // Bit 0: drawn mirrored.
    std::int32_t Flags;
    // The offset in tiles (20004 only): two 32-bit floats' bits.
    std::int32_t Word7 = 0;
    std::int32_t Word8 = 0;
    // The old layouts' entry type; -3 is a normal sprite.
    std::int32_t Type = -3;
};

struct DgrpGroup {
    // `flags` is the direction, `param` the zoom.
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

// The bits of a float, as an entry's depth or tile offset words hold them.
std::int32_t FloatWord(float value);

} // namespace testkit

/*
 * Serialises draw groups into one byte buffer. DgrpBody writes the version and group count, then
 * hands each group, with its entry count already settled, to one of two layout writers chosen by
 * the version. A count override changes only the number written, not how many groups or entries
 * follow, so a body can be made to contradict itself.
 */
#include "testkit/DrawGroupWriter.h"

#include <bit>

namespace testkit {

namespace {

// The cast keeps the bit pattern: -3 becomes 0xFFFFFFFD, which the old layout's mask then cuts to
// 0xFFFD, still -3 when read as a signed 16-bit value.
std::uint32_t Word(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

bool IsOldLayout(std::uint16_t version) {
    return version == 20000 || version == 20001;
}

void WriteOldGroup(ByteWriter& out, const DgrpGroup& group, std::uint32_t count, bool depth) {
    out.U16LE(count & 0xFFFFU).U8(group.Flags & 0xFFU).U8(group.Param & 0xFFU);
    for (const auto& entry : group.Entries) {
        out.U16LE(Word(entry.Type) & 0xFFFFU).U16LE(Word(entry.SpriteId) & 0xFFFFU);
        out.U16LE(Word(entry.SpriteIndex) & 0xFFFFU).U16LE(Word(entry.Flags) & 0xFFFFU);
        out.U16LE(Word(entry.X) & 0xFFFFU).U16LE(Word(entry.Y) & 0xFFFFU);
        if (depth) {
            out.U32LE(Word(entry.Word5));
        }
    }
}

void WriteNewGroup(ByteWriter& out, const DgrpGroup& group, std::uint32_t count, bool tileOffsets) {
    out.U32LE(group.Flags).U32LE(group.Param).U32LE(count);
    for (const auto& entry : group.Entries) {
        out.U32LE(Word(entry.SpriteId)).U32LE(Word(entry.SpriteIndex));
        out.U32LE(Word(entry.X)).U32LE(Word(entry.Y)).U32LE(Word(entry.Word5));
        out.U32LE(Word(entry.Flags));
        if (tileOffsets) {
            out.U32LE(Word(entry.Word7)).U32LE(Word(entry.Word8));
        }
    }
}

} // namespace

Bytes DgrpBody(const std::vector<DgrpGroup>& groups, std::uint16_t version,
               std::optional<std::uint32_t> groupCountField) {
    const bool old = IsOldLayout(version);
    const std::uint32_t groupCount =
        groupCountField.value_or(static_cast<std::uint32_t>(groups.size()));
    ByteWriter out;
    out.U16LE(version);
    if (old) {
        out.U16LE(groupCount & 0xFFFFU);
    } else {
        out.U32LE(groupCount);
    }
    for (const auto& group : groups) {
        const std::uint32_t count =
            group.EntryCountField.value_or(static_cast<std::uint32_t>(group.Entries.size()));
        if (old) {
            WriteOldGroup(out, group, count, version == 20001);
        } else {
            // Only 20003 goes without the tile offsets here; an unlisted version such as 5 gets
            // the 32-byte entries.
            WriteNewGroup(out, group, count, version != 20003);
        }
    }
    return out.Take();
}

std::int32_t FloatWord(float value) {
    // Copies the bits instead of converting the number: 1.0F gives 0x3F800000, not 1.
    return std::bit_cast<std::int32_t>(value);
}

} // namespace testkit

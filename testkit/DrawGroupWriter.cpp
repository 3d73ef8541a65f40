#include "testkit/DrawGroupWriter.h"

namespace testkit {

namespace {

std::uint32_t Word(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

} // namespace

Bytes DgrpBody(const std::vector<DgrpGroup>& groups, std::uint16_t version,
               std::optional<std::uint32_t> groupCountField) {
    ByteWriter out;
    out.U16LE(version).U32LE(groupCountField.value_or(static_cast<std::uint32_t>(groups.size())));
    for (const auto& group : groups) {
        const auto count = static_cast<std::uint32_t>(group.Entries.size());
        out.U32LE(group.Flags).U32LE(group.Param).U32LE(group.EntryCountField.value_or(count));
        for (const auto& entry : group.Entries) {
            out.U32LE(Word(entry.SpriteId)).U32LE(Word(entry.SpriteIndex));
            out.U32LE(Word(entry.X)).U32LE(Word(entry.Y)).U32LE(Word(entry.Word5));
            out.U32LE(Word(entry.Flags)).U32LE(Word(entry.Word7)).U32LE(Word(entry.Word8));
        }
    }
    return out.Take();
}

} // namespace testkit

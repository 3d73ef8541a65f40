#include "testkit/HouseWriter.h"

namespace testkit {

void EvenText(ByteWriter& writer, std::string_view text) {
    writer.Text(text).U8(0);
    if ((text.size() + 1) % 2 != 0) {
        writer.U8(0);
    }
}

Bytes ObjtBody(std::uint32_t version, const std::vector<ObjtRecord>& entries) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(version).Text("tjbo");
    for (const ObjtRecord& entry : entries) {
        writer.U32LE(entry.Guid);
        for (const std::uint16_t value : entry.Unknown) {
            writer.U16LE(value);
        }
        writer.U16LE(entry.TypeId).U16LE(entry.ObjdType);
        EvenText(writer, entry.Name);
        if (version >= 3) {
            writer.U32LE(static_cast<std::uint32_t>(entry.Extra));
        }
    }
    return writer.Take();
}

Bytes NameMapBody(std::string_view tag, const std::vector<NameMapEntry>& entries,
                  std::optional<std::uint32_t> count) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(0).Text(tag).U32LE(
        count.value_or(static_cast<std::uint32_t>(entries.size())));
    for (const NameMapEntry& entry : entries) {
        writer.U32LE(entry.Id);
        EvenText(writer, entry.Name);
    }
    return writer.Take();
}

} // namespace testkit

/*
 * Builds chunk bodies for saved houses, each function filling a ByteWriter of its own. All the
 * bodies except the one from TmplBody() open with a zero word, a version word and a tag.
 * TattBody() alone packs its content into bits, through a FieldEncoder, and appends the result
 * after the plain header.
 */
#include "testkit/HouseWriter.h"

#include "testkit/FieldEncoder.h"

namespace testkit {

void EvenText(ByteWriter& writer, std::string_view text) {
    writer.Text(text).U8(0);
    // The ending zero counts towards the length: "abc" takes 4 bytes unpadded, "ab" takes 3 and a
    // pad, and an empty text takes 2.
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
        // Versions above 3 get the extra field too; below 3 the record's value is dropped.
        if (version >= 3) {
            writer.U32LE(static_cast<std::uint32_t>(entry.Extra));
        }
    }
    return writer.Take();
}

Bytes NameMapBody(std::string_view tag, const std::vector<NameMapEntry>& entries,
                  std::optional<std::uint32_t> count) {
    ByteWriter writer;
    // The tag is written as given. A `count` override leaves the entries that follow unchanged.
    writer.U32LE(0).U32LE(0).Text(tag).U32LE(
        count.value_or(static_cast<std::uint32_t>(entries.size())));
    for (const NameMapEntry& entry : entries) {
        writer.U32LE(entry.Id);
        EvenText(writer, entry.Name);
    }
    return writer.Take();
}

Bytes HousBody(std::int16_t camera, std::uint32_t guid, std::string_view roof) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(0).Text("SUOH");
    // The fixed fields hold the distinct values 1 to 6, so a reader that mixes two of them up
    // gives a visibly wrong result.
    writer.U32LE(1).U32LE(2).U32LE(3).U32LE(4);
    writer.U16LE(static_cast<std::uint16_t>(camera)).U16LE(5).U16LE(6).U32LE(guid);
    // Unlike the names written by EvenText(), the roof name gets no padding.
    writer.Text(roof).U8(0);
    return writer.Take();
}

Bytes FamiBody(const std::array<std::int32_t, 6>& fields,
               const std::vector<std::uint32_t>& members) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(0).Text("IMAF");
    for (const std::int32_t field : fields) {
        writer.U32LE(static_cast<std::uint32_t>(field));
    }
    // No count is written ahead of the members; they run to the end of the body.
    for (const std::uint32_t member : members) {
        writer.U32LE(member);
    }
    return writer.Take();
}

Bytes SimiBody(std::uint32_t version, const Bytes& rest) {
    ByteWriter writer;
    writer.U32LE(0).U32LE(version).Text("IMIS");
    // Version 0x3F still has 32 globals, 0x40 has 64. Each holds its own index, so a read at the
    // wrong place shows.
    const std::uint32_t globals = version > 0x3F ? 64 : 32;
    for (std::uint32_t i = 0; i < globals; ++i) {
        writer.U16LE(i);
    }
    return writer.Raw(rest).Take();
}

Bytes TattBody(const std::vector<TattEntry>& entries) {
    FieldEncoder encoder;
    encoder.Field32(static_cast<std::int32_t>(entries.size()));
    for (const TattEntry& entry : entries) {
        // A GUID with its top bit set turns negative and may pack short: 0xFFFFFFFF becomes -1 and
        // takes 1 + 2 + 6 = 9 bits.
        encoder.Field32(static_cast<std::int32_t>(entry.Guid));
        encoder.Field32(static_cast<std::int32_t>(entry.Values.size()));
        for (const std::int16_t value : entry.Values) {
            encoder.Field16(value);
        }
    }
    // The packed bits start at a whole byte, right after the 13 bytes of header and compression
    // byte.
    ByteWriter writer;
    writer.U32LE(0).U32LE(0).Text("TTAT").U8(1);
    return writer.Raw(encoder.Data()).Take();
}

Bytes TmplBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    ByteWriter writer;
    for (const auto& [name, kind] : fields) {
        // The name ends at its zero byte without padding, so the kind may start at an odd offset.
        writer.Text(name).U8(0).Fixed(kind, 4);
    }
    return writer.Take();
}

} // namespace testkit

/*
 * Builds each chunk body by appending fields to a ByteWriter in file order and handing back its
 * bytes. The version or signature passed in selects the layout, and a count override changes the
 * number written but not the records that follow it. TaggedHeader, LabelText and Interaction hold
 * the parts that several bodies or encodings share, so a change there reaches all their callers.
 * MapTypesOf turns the chunks of an IffWriter into the input that ResourceMap takes.
 */
#include "testkit/ObjectWriter.h"

#include "testkit/FieldEncoder.h"
#include "testkit/IffWriter.h"

#include <algorithm>
#include <bit>

namespace testkit {

namespace {

// Filler for the record bytes no reader interprets; not 0, so it shows in a dump.
constexpr std::uint8_t Filler = 0xB5;

// Writes the tag as passed, so callers spell it in file order, the chunk type backwards: "TOLS"
// for SLOT.
void TaggedHeader(ByteWriter& writer, std::uint32_t version, std::string_view tag,
                  std::uint32_t count) {
    writer.U32LE(0).U32LE(version).Text(tag).U32LE(count);
}

std::uint32_t CountOf(std::size_t size, std::optional<std::uint32_t> count) {
    return count.value_or(static_cast<std::uint32_t>(size));
}

void Labels(ByteWriter& writer, const std::vector<std::string>& labels, LabelForm form) {
    for (const auto& label : labels) {
        LabelText(writer, label, form);
    }
}

// Stores the float's bit pattern, not a converted integer: 1.0F is 0x3F800000, written as 00 00 80
// 3F.
void Float(ByteWriter& writer, float value) {
    writer.U32LE(std::bit_cast<std::uint32_t>(value));
}

} // namespace

Bytes ObjfBody(const std::vector<EntryPoint>& entries, std::optional<std::uint32_t> count) {
    ByteWriter writer;
    TaggedHeader(writer, 0, "fJBO", CountOf(entries.size(), count));
    for (const EntryPoint& entry : entries) {
        writer.U16LE(entry.Guard).U16LE(entry.Action);
    }
    return writer.Take();
}

Bytes FwavBody(std::string_view name) {
    ByteWriter writer;
    writer.Text(name).U8(0);
    return writer.Take();
}

Bytes GlobBody(std::string_view name, GlobForm form) {
    ByteWriter writer;
    if (form == GlobForm::CountByte) {
        writer.U8(static_cast<std::uint32_t>(name.size()));
    }
    writer.Text(name);
    if (form == GlobForm::ZeroTerminated) {
        writer.U8(0);
    }
    return writer.Take();
}

Bytes BconBody(const std::vector<std::int16_t>& constants, std::uint8_t flags,
               std::optional<std::uint8_t> count) {
    ByteWriter writer;
    // The cast keeps the low 8 bits, so 300 constants without an override announce 44 while all
    // 300 are still written.
    writer.U8(count.value_or(static_cast<std::uint8_t>(constants.size()))).U8(flags);
    for (const std::int16_t constant : constants) {
        writer.U16LE(static_cast<std::uint16_t>(constant));
    }
    return writer.Take();
}

void LabelText(ByteWriter& writer, std::string_view text, LabelForm form) {
    if (form == LabelForm::ZeroEnded) {
        writer.Text(text).U8(0);
        // The zero byte counts towards the even length: "ab" takes 3 bytes and gets one of
        // padding, "abc" takes 4 and gets none.
        if ((text.size() + 1) % 2 != 0) {
            writer.U8(0xA3);
        }
        return;
    }
    std::size_t length = text.size();
    // Writes the low 7 bits first and sets the top bit while more groups follow: 200 becomes C8
    // 01. The test stands at the end so that an empty text still gets its one length byte, 0.
    do {
        const std::uint32_t group = length & 0x7FU;
        length >>= 7U;
        writer.U8(group | (length != 0 ? 0x80U : 0U));
    } while (length != 0);
    writer.Text(text);
}

Bytes TrcnBody(std::uint32_t version, const std::vector<TrcnEntry>& entries,
               std::optional<std::uint32_t> count) {
    const LabelForm form = version >= 2 ? LabelForm::Counted : LabelForm::ZeroEnded;
    ByteWriter writer;
    TaggedHeader(writer, version, "NCRT", CountOf(entries.size(), count));
    for (const TrcnEntry& entry : entries) {
        writer.U32LE(static_cast<std::uint32_t>(entry.Used));
        writer.U32LE(static_cast<std::uint32_t>(entry.Default));
        LabelText(writer, entry.Label, form);
        LabelText(writer, entry.Comment, form);
        if (version >= 1) {
            writer.U8(entry.RangeEnabled);
            writer.U16LE(static_cast<std::uint16_t>(entry.Minimum));
            writer.U16LE(static_cast<std::uint16_t>(entry.Maximum));
        }
    }
    return writer.Take();
}

Bytes TrcnBody(const std::vector<std::string>& labels, std::optional<std::uint32_t> count) {
    std::vector<TrcnEntry> entries;
    for (const std::string& label : labels) {
        // The other fields keep their TrcnEntry defaults, so an entry counts as used, with an
        // empty comment and the range 0 to 100 switched off.
        entries.push_back({.Label = label});
    }
    return TrcnBody(2, entries, count);
}

Bytes TprpBody(const std::vector<std::string>& parameters, const std::vector<std::string>& locals,
               std::uint32_t version) {
    const LabelForm form = version >= 5 ? LabelForm::Counted : LabelForm::ZeroEnded;
    ByteWriter writer;
    // Two counts follow the tag here, so TaggedHeader, which writes one, does not fit. The labels
    // then form a single run, which can be split only by the parameter count.
    writer.U32LE(0).U32LE(version).Text("PRPT");
    writer.U32LE(static_cast<std::uint32_t>(parameters.size()));
    writer.U32LE(static_cast<std::uint32_t>(locals.size()));
    Labels(writer, parameters, form);
    Labels(writer, locals, form);
    return writer.Take();
}

Bytes FcnsBody(std::uint32_t version, const std::vector<FcnsEntry>& entries) {
    const LabelForm form = version >= 2 ? LabelForm::Counted : LabelForm::ZeroEnded;
    ByteWriter writer;
    TaggedHeader(writer, version, "SNCF", static_cast<std::uint32_t>(entries.size()));
    for (const FcnsEntry& entry : entries) {
        LabelText(writer, entry.Name, form);
        Float(writer, entry.Value);
        LabelText(writer, entry.Description, form);
    }
    return writer.Take();
}

// The 34 bytes are the 16-bit type, three floats, three preferences, the flags and the snap target
// (2 + 12 + 12 + 8). Version 6 adds the five Later values, 20 bytes, and each version from 7 to 10
// one more 32-bit field. SlotBody writes by the same steps, so the two must change together.
std::size_t SlotRecordSize(std::uint32_t version) {
    switch (version) {
    case 6:
        return 54;
    case 7:
        return 58;
    case 8:
        return 62;
    case 9:
        return 66;
    case 10:
        return 70;
    default:
        return 34;
    }
}

Bytes SlotBody(std::uint32_t version, const std::vector<SlotRecord>& records,
               std::optional<std::uint32_t> count) {
    ByteWriter writer;
    TaggedHeader(writer, version, "TOLS", CountOf(records.size(), count));
    for (const SlotRecord& slot : records) {
        // Marks where this record begins, so the size check at its end leaves out the header and
        // the earlier records.
        const std::size_t start = writer.Size();
        writer.U16LE(slot.Type);
        Float(writer, slot.X);
        Float(writer, slot.Y);
        Float(writer, slot.Altitude);
        for (const std::int32_t preference : slot.Preferences) {
            writer.U32LE(static_cast<std::uint32_t>(preference));
        }
        writer.U32LE(slot.Flags).U32LE(static_cast<std::uint32_t>(slot.SnapTarget));
        // Drops a value when the version is older than the one that introduced it. The calls below
        // must stay in file order, since a field's place follows from the ones written before it.
        const auto later = [&writer, version](std::uint32_t from, std::int32_t value) {
            if (version >= from) {
                writer.U32LE(static_cast<std::uint32_t>(value));
            }
        };
        for (const std::int32_t value : slot.Later) {
            later(6, value);
        }
        // Passes the float's bits through the integer parameter; a plain conversion would turn 0.5
        // into 0.
        later(7, std::bit_cast<std::int32_t>(slot.Gradient));
        later(8, slot.Height);
        later(9, slot.Facing);
        later(10, slot.Resolution);
        while (writer.Size() - start < SlotRecordSize(version)) {
            writer.U8(Filler);
        }
    }
    return writer.Take();
}

namespace {

// Writes an interaction's fields stored (ByteWriter) or field-encoded (FieldEncoder).
template <typename Out, typename Narrow, typename Wide>
void Interaction(Out& out, const TtabInteraction& interaction, std::uint16_t version, Narrow narrow,
                 Wide wide) {
    // `out` is touched only through `narrow` (16-bit) and `wide` (32-bit), so one field order
    // serves both encodings. Stored plainly, an interaction with two motives takes 16 + 2 * 2 = 20
    // bytes before version 7, and 32 + 2 * 6 = 44 in version 7.
    narrow(out, interaction.Action);
    narrow(out, interaction.Guard);
    // The motive count comes well before the motives themselves and is taken from the vector, so
    // unlike the interaction count it cannot be overridden.
    wide(out, static_cast<std::uint32_t>(interaction.Motives.size()));
    wide(out, interaction.Flags);
    wide(out, interaction.StringIndex);
    if (version >= 7) {
        wide(out, interaction.AttenuationCode);
        wide(out, std::bit_cast<std::uint32_t>(interaction.AttenuationValue));
        wide(out, interaction.AutonomyThreshold);
        wide(out, static_cast<std::uint32_t>(interaction.JoiningIndex));
    }
    for (const TtabMotive& motive : interaction.Motives) {
        if (version >= 7) {
            narrow(out, static_cast<std::uint16_t>(motive.Minimum));
        }
        narrow(out, static_cast<std::uint16_t>(motive.Delta));
        if (version >= 7) {
            narrow(out, static_cast<std::uint16_t>(motive.Personality));
        }
    }
    if (version >= 10) {
        wide(out, interaction.VersionTenField);
    }
}

} // namespace

Bytes TtabBody(std::uint16_t version, const std::vector<TtabInteraction>& interactions,
               std::optional<std::uint16_t> count, const Bytes& packed) {
    ByteWriter writer;
    writer.U16LE(count.value_or(static_cast<std::uint16_t>(interactions.size()))).U16LE(version);
    if (version >= 9) {
        writer.U8(0x01);
        // An empty `packed` means none was given. When it is used, the interactions are not
        // encoded, yet their number still goes into the header unless `count` is set. Below
        // version 9 `packed` is ignored.
        if (!packed.empty()) {
            return writer.Raw(packed).Take();
        }
        FieldEncoder encoder;
        for (const TtabInteraction& interaction : interactions) {
            // The lambdas undo the unsigned casts made in Interaction, because the encoder takes
            // signed values: a JoiningIndex of -1 arrives as 0xFFFFFFFF and is encoded as -1
            // again.
            Interaction(
                encoder, interaction, version,
                [](FieldEncoder& e, std::uint16_t v) { e.Field16(static_cast<std::int16_t>(v)); },
                [](FieldEncoder& e, std::uint32_t v) { e.Field32(static_cast<std::int32_t>(v)); });
        }
        return writer.Raw(encoder.Data()).Take();
    }
    for (const TtabInteraction& interaction : interactions) {
        Interaction(
            writer, interaction, version, [](ByteWriter& w, std::uint16_t v) { w.U16LE(v); },
            [](ByteWriter& w, std::uint32_t v) { w.U32LE(v); });
    }
    return writer.Take();
}

Bytes BhavBody(const std::vector<BhavInstruction>& instructions, const BhavHeader& header,
               std::optional<std::uint32_t> count) {
    const std::uint32_t written = count.value_or(static_cast<std::uint32_t>(instructions.size()));
    ByteWriter writer;
    writer.U16LE(header.Signature);
    // The header is 12 bytes long in this branch and in the last one, but 13 for 0x8003, where the
    // count is 32-bit and the locals 8-bit. Two instructions therefore give 36 bytes, or 37 under
    // 0x8003.
    if (header.Signature == 0x8000 || header.Signature == 0x8001) {
        writer.U16LE(written).Zeros(8);
    } else if (header.Signature == 0x8003) {
        writer.U8(header.Type).U8(header.Arguments).U8(header.Locals).Zeros(2);
        writer.U16LE(header.Version).U32LE(written);
    } else {
        writer.U16LE(written).U8(header.Type).U8(header.Arguments);
        writer.U16LE(header.Locals).U16LE(header.Version).Zeros(2);
    }
    for (const BhavInstruction& instruction : instructions) {
        writer.U16LE(instruction.Opcode).U8(instruction.True).U8(instruction.False);
        writer.Raw(instruction.Operands);
    }
    return writer.Take();
}

Bytes ObjdBody(std::size_t count,
               const std::vector<std::pair<std::size_t, std::uint16_t>>& fields) {
    std::vector<std::uint16_t> values(count, 0);
    for (const auto& [place, value] : fields) {
        // A place at or past `count` throws std::out_of_range instead of growing the body; when a
        // place is given twice, the later value wins.
        values.at(place) = value;
    }
    ByteWriter writer;
    for (const std::uint16_t value : values) {
        writer.U16LE(value);
    }
    return writer.Take();
}

void PutObjdGuid(Bytes& body, std::uint32_t guid) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Field 13 starts at byte 26, so 0x11223344 fills bytes 26 to 29 with 44 33 22 11, which
        // makes field 13 0x3344 and field 14 0x1122. A body shorter than 30 bytes throws.
        body.at(2 * ObjdField::GuidLow + i) = static_cast<std::uint8_t>(guid >> (8U * i));
    }
}

// The entries are built first because the header in front of them states the total size. One type
// with one chunk named "ab" gives 8 + 13 = 21 bytes of entries in version 1, so the size field
// holds 41.
Bytes ResourceMap(const std::vector<MapType>& types, std::uint32_t version) {
    ByteWriter entries;
    for (const MapType& type : types) {
        entries.Text(std::string(type.Type.rbegin(), type.Type.rend()));
        entries.U32LE(type.Count.value_or(static_cast<std::uint32_t>(type.Chunks.size())));
        for (const MapChunk& chunk : type.Chunks) {
            entries.U32LE(chunk.Offset);
            // Any version other than 0 gets the version 1 layout, while the header still shows the
            // number passed in.
            if (version == 0) {
                entries.U16LE(chunk.Id).U16LE(chunk.Flags).Text(chunk.Name).U8(0);
                if ((chunk.Name.size() + 1) % 2 != 0) {
                    entries.U8(0);
                }
            } else {
                entries.U32LE(chunk.Id).U16LE(chunk.Flags);
                entries.U8(static_cast<std::uint32_t>(chunk.Name.size())).Text(chunk.Name);
            }
        }
    }
    constexpr std::uint32_t HeaderSize = 20;
    ByteWriter map;
    map.U32LE(0).U32LE(version).Text("pamr");
    map.U32LE(HeaderSize + static_cast<std::uint32_t>(entries.Size()));
    map.U32LE(static_cast<std::uint32_t>(types.size())).Raw(entries.Data());
    return map.Take();
}

// Offsets are those at the time of the call. Changing the size of a chunk's body afterwards would
// shift the chunks behind it, while a chunk appended later moves none but is absent from the
// result.
std::vector<MapType> MapTypesOf(const IffWriter& file) {
    std::vector<MapType> types;
    for (std::size_t i = 0; i < file.Chunks().size(); ++i) {
        const ChunkSpec& chunk = file.Chunks()[i];
        auto type = std::find_if(types.begin(), types.end(),
                                 [&](const MapType& t) { return t.Type == chunk.Type; });
        if (type == types.end()) {
            types.push_back({chunk.Type});
            // push_back may have moved the vector's storage, so the iterator is taken afresh.
            type = types.end() - 1;
        }
        type->Chunks.push_back({file.OffsetOf(i), chunk.Id, 0x0010, chunk.Label});
    }
    return types;
}

} // namespace testkit

/*
 * Reads slot records into rows, with the version deciding which fields a record has. ReadSlot
 * checks the header and the version, then calls ReadRecord for one slot after another; its helpers
 * add rows to the shared view and mostly report a failed read as false, which ends the record.
 * Nothing separates the records, so a field skipped or read at the wrong width would shift
 * everything after it.
 */
#include "objects/SlotReader.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <array>
#include <string_view>

namespace {

// Versions outside this range get a note in place of records.
constexpr std::uint32_t FirstKnownVersion = 4;
constexpr std::uint32_t LastKnownVersion = 10;
// From this version on a record holds the proximity fields.
constexpr std::uint32_t ProximityVersion = 6;
// Up to this version the proximities are stored in sixteenths of their later unit.
constexpr std::uint32_t LastSixteenthsVersion = 9;

// The low eight flag bits are the directions a Sim may face the object from, clockwise from
// north, as commonly described.
constexpr std::array<std::string_view, 8> FacingNames = {"N", "NE", "E", "SE",
                                                         "S", "SW", "W", "NW"};

// Flags of 0x105 have bits 0, 2 and 8 set: the facing is "N E", and 0x100 is reported among the
// other bits.
std::string FlagsMeaning(std::uint32_t flags) {
    std::string facing;
    for (std::size_t bit = 0; bit < FacingNames.size(); ++bit) {
        if ((flags & (1U << bit)) != 0) {
            facing += (facing.empty() ? "" : " ") + std::string(FacingNames[bit]);
        }
    }
    std::string meaning = "facing: " + (facing.empty() ? std::string("none") : facing);
    if (const std::uint32_t others = flags & ~0xFFU; others != 0) {
        meaning += "; other bits " + Hex(others, 8);
    }
    return meaning;
}

// Stops at the first number that cannot be read; the rows added before it stay.
bool AddNumbers(FieldView& view, const std::string& slot,
                std::initializer_list<std::string_view> names, Reading reading) {
    for (const std::string_view name : names) {
        if (!view.AddNumber(slot + std::string(name), reading)) {
            return false;
        }
    }
    return true;
}

bool AddProximities(FieldView& view, const std::string& slot, std::uint32_t version) {
    for (const std::string_view name :
         {"minimum proximity", "maximum proximity", "optimal proximity"}) {
        const std::string field = slot + std::string(name);
        const auto value = view.U32(field);
        if (!value) {
            return false;
        }
        const auto stored = static_cast<std::int32_t>(*value);
        // The value is shown as stored, and up to version 9 the meaning carries the converted one:
        // a stored 5 gives 80. The product is formed in 64 bits, since a stored number above
        // 134217727 would overflow 32.
        view.Add({.Field = field,
                  .Value = Decimal(stored),
                  .Meaning = version <= LastSixteenthsVersion
                                 ? "x 16 = " + Decimal(std::int64_t{stored} * 16)
                                 : ""});
    }
    return AddNumbers(view, slot, {"maximum size", "field of unknown use"}, Reading::Signed);
}

// The fields the versions after 6 add, one each, in the order they came.
void AddLaterFields(FieldView& view, const std::string& slot, std::uint32_t version) {
    // Kept out of the table below because it is a float, while the others are signed integers.
    if (version >= 7 && !view.AddNumber(slot + "gradient", Reading::Float)) {
        return;
    }
    // Pairs of the first version that has the field and the field's name, in stored order. A
    // version 9 record thus reads the height and the facing but not the resolution.
    const std::array<std::pair<std::uint32_t, std::string_view>, 3> later = {
        {{8, "height"}, {9, "facing"}, {10, "resolution"}}};
    for (const auto& [from, name] : later) {
        if (version >= from && !view.AddNumber(slot + std::string(name), Reading::Signed)) {
            return;
        }
    }
}

void ReadRecord(FieldView& view, std::size_t index, std::uint32_t version,
                const std::vector<std::string>& names) {
    const std::string slot = "slot " + Decimal(static_cast<std::int64_t>(index)) + ": ";
    const auto type = view.U16(slot + "type");
    if (!type) {
        return;
    }
    // A slot beyond the end of the names gets an empty meaning.
    view.Add({.Field = slot + "type",
              .Value = Decimal(*type),
              .Meaning = index < names.size() ? names[index] : std::string()});
    if (!AddNumbers(view, slot, {"x", "y", "altitude"}, Reading::Float) ||
        !AddNumbers(view, slot, {"standing", "sitting", "ground bonus"}, Reading::Signed)) {
        return;
    }
    const auto flags = view.U32(slot + "flags");
    if (!flags) {
        return;
    }
    view.AddUnverified(
        {.Field = slot + "flags", .Value = Hex(*flags, 8), .Meaning = FlagsMeaning(*flags)});
    // The snap target is read before the version is tested, because versions 4 and 5 hold it too
    // and end with it.
    if (!view.AddNumber(slot + "snap target", Reading::Signed) || version < ProximityVersion ||
        !AddProximities(view, slot, version)) {
        return;
    }
    AddLaterFields(view, slot, version);
}

} // namespace

FieldRows ReadSlot(std::span<const std::uint8_t> body, const std::vector<std::string>& names) {
    FieldView view(body);
    const auto header = ReadTaggedHeader(view, "TOLS", "slots");
    if (!header) {
        return view.Finish();
    }
    if (header->Version < FirstKnownVersion || header->Version > LastKnownVersion) {
        view.Add({.Field = "slot records",
                  .Value = "not read",
                  .Meaning = "no record layout is known for version " + Decimal(header->Version)});
        return view.Finish();
    }
    // The stored count is only an upper limit: the loop also ends once the view has no more to
    // give.
    for (std::uint32_t i = 0; i < header->Count && view.More(); ++i) {
        ReadRecord(view, i, header->Version, names);
    }
    return view.Finish();
}

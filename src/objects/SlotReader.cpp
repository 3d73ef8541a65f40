#include "objects/SlotReader.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t Version4RecordSize = 34;

// The record size of each version whose layout is known.
std::optional<std::size_t> RecordSize(std::uint32_t version) {
    switch (version) {
    case 4:
        return Version4RecordSize;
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
        return std::nullopt;
    }
}

// The low eight flag bits are the directions a Sim may face the object from, clockwise from
// north, as commonly described.
constexpr std::array<std::string_view, 8> FacingNames = {"N", "NE", "E", "SE",
                                                         "S", "SW", "W", "NW"};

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

void ReadRecord(FieldView& view, std::size_t index, std::size_t size,
                const std::vector<std::string>& names) {
    const std::string slot = "slot " + Decimal(static_cast<std::int64_t>(index)) + ": ";
    const auto type = view.U16(slot + "type");
    if (!type) {
        return;
    }
    view.Add({.Field = slot + "type",
              .Value = Decimal(*type),
              .Meaning = index < names.size() ? names[index] : std::string()});
    for (const std::string_view name : {"x", "y", "altitude"}) {
        if (!view.AddNumber(slot + std::string(name), Reading::Float)) {
            return;
        }
    }
    for (const std::string_view name : {"preference 1", "preference 2", "preference 3"}) {
        if (!view.AddNumber(slot + std::string(name), Reading::Signed)) {
            return;
        }
    }
    const auto flags = view.U32(slot + "flags");
    if (!flags) {
        return;
    }
    view.AddUnverified(
        {.Field = slot + "flags", .Value = Hex(*flags, 8), .Meaning = FlagsMeaning(*flags)});
    if (!view.AddNumber(slot + "snap target", Reading::Signed) || size == Version4RecordSize) {
        return;
    }
    const std::size_t rest = size - Version4RecordSize;
    if (view.Take(rest, slot + "later fields")) {
        view.AddUnverified({.Field = slot + "later fields",
                            .Value = Decimal(static_cast<std::int64_t>(rest)) + " bytes"});
    }
}

} // namespace

FieldRows ReadSlot(std::span<const std::uint8_t> body, const std::vector<std::string>& names) {
    FieldView view(body);
    const auto header = ReadTaggedHeader(view, "TOLS", "slots");
    if (!header) {
        return view.Finish();
    }
    const auto size = RecordSize(header->Version);
    if (!size) {
        view.Add({.Field = "slot records",
                  .Value = "not read",
                  .Meaning = "no record layout is known for version " + Decimal(header->Version)});
        return view.Finish();
    }
    for (std::uint32_t i = 0; i < header->Count && view.More(); ++i) {
        ReadRecord(view, i, *size, names);
    }
    return view.Finish();
}

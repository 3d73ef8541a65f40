#include "objects/TtabReader.h"

#include "objects/FieldText.h"

#include <string_view>

namespace {

// From this version on a compression byte follows the header and the interactions are packed.
constexpr std::uint16_t FirstPackedVersion = 9;
// From this version on an interaction holds the attenuation and autonomy fields and motive
// entries of three fields.
constexpr std::uint16_t FirstAttenuatedVersion = 7;

void ReadMotiveEntries(FieldView& view, const std::string& prefix, std::uint32_t count,
                       std::uint16_t version) {
    const std::size_t fields = version >= FirstAttenuatedVersion ? 3 : 2;
    for (std::uint32_t i = 0; i < count && view.More(); ++i) {
        const std::string field = prefix + "motive " + Decimal(i);
        const auto bytes = view.Take(2 * fields, field);
        if (!bytes) {
            return;
        }
        std::string values;
        for (std::size_t f = 0; f < fields; ++f) {
            values += (f == 0 ? "" : ", ") +
                      Decimal(static_cast<std::int16_t>(U16Of(bytes->subspan(2 * f))));
        }
        view.AddUnverified(
            {.Field = field,
             .Value = values,
             .Meaning = fields == 3 ? "minimum, delta, personality" : "delta, personality"});
    }
}

void ReadInteraction(FieldView& view, std::uint32_t index, std::uint16_t version,
                     const RoutineLabels& routines) {
    const std::string prefix = "interaction " + Decimal(index) + ": ";
    for (const std::string_view name : {"action", "guard"}) {
        const std::string field = prefix + std::string(name);
        const auto routine = view.U16(field);
        if (!routine) {
            return;
        }
        view.Add(RoutineRow(field, *routine, routines));
    }
    const auto motives = view.U32(prefix + "motive entry count");
    if (!motives) {
        return;
    }
    view.AddUnverified({.Field = prefix + "motive entry count", .Value = Decimal(*motives)});
    if (!view.AddUncertainNumber(prefix + "flags", Reading::Hex) ||
        !view.AddUncertainNumber(prefix + "string index", Reading::Unsigned)) {
        return;
    }
    if (version >= FirstAttenuatedVersion &&
        (!view.AddUncertainNumber(prefix + "attenuation code", Reading::Unsigned) ||
         !view.AddUncertainNumber(prefix + "attenuation value", Reading::Float) ||
         !view.AddUncertainNumber(prefix + "autonomy threshold", Reading::Unsigned) ||
         !view.AddUncertainNumber(prefix + "joining index", Reading::Signed))) {
        return;
    }
    ReadMotiveEntries(view, prefix, *motives, version);
}

} // namespace

FieldRows ReadTtab(std::span<const std::uint8_t> body, const RoutineLabels& routines) {
    FieldView view(body);
    const auto count = view.U16("the interaction count");
    if (count) {
        view.Add({.Field = "interactions", .Value = Decimal(*count)});
    }
    const auto version = view.U16("the version");
    if (!count || !version) {
        return view.Finish();
    }
    view.Add({.Field = "version", .Value = Decimal(*version)});
    if (*version >= FirstPackedVersion) {
        if (const auto compression = view.U8("the compression byte")) {
            view.AddUnverified({.Field = "compression",
                                .Value = Hex(*compression, 2),
                                .Meaning = "the interactions after it are packed"});
        }
        return view.Finish();
    }
    for (std::uint32_t i = 0; i < *count && view.More(); ++i) {
        ReadInteraction(view, i, *version, routines);
    }
    return view.Finish();
}

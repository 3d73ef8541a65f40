#include "objects/ObjdReader.h"

#include "objects/FieldText.h"

#include <array>
#include <string_view>

namespace {

enum class Names { Nothing, Chunk, Routine, Guid, GuidHighWord };

struct ObjdField {
    std::string_view Name;
    bool Certain;
    Names Link = Names::Nothing;
    std::string_view ChunkType = {};
};

constexpr std::uint16_t GuidField = 13;

// The named fields, field n at place n: those whose place is certain, and those named as
// commonly described, not confirmed.
constexpr std::array<ObjdField, 89> Fields = {{
    {"version", true},
    {"initial stack size", true},
    {"base graphic", true, Names::Chunk, "DGRP"},
    {"graphic count", true},
    {"main routine", false, Names::Routine},
    {"gardening routine", false, Names::Routine},
    {"tree table", true, Names::Chunk, "TTAB"},
    {"interaction group", false},
    {"type", true},
    {"master ID", true},
    {"sub-index", true},
    {"wash hands routine", false, Names::Routine},
    {"animation table", false},
    {"GUID", true, Names::Guid},
    {"GUID, high word", true, Names::GuidHighWord},
    {"disabled", false},
    {"portal routine", false, Names::Routine},
    {"price", true},
    {"body strings", true, Names::Chunk, "STR#"},
    {"slots", true, Names::Chunk, "SLOT"},
    {"allow intersection routine", false, Names::Routine},
    {"uses function table", false},
    {"bit field", false},
    {"prepare food routine", false, Names::Routine},
    {"cook food routine", false, Names::Routine},
    {"place on surface routine", false, Names::Routine},
    {"dispose routine", false, Names::Routine},
    {"eat routine", false, Names::Routine},
    {"pick up from slot routine", false, Names::Routine},
    {"wash dish routine", false, Names::Routine},
    {"eating surface routine", false, Names::Routine},
    {"sit routine", false, Names::Routine},
    {"stand routine", false, Names::Routine},
    {"sale price", false},
    {"initial depreciation", false},
    {"daily depreciation", false},
    {"self depreciating", false},
    {"depreciation limit", false},
    {"room flags", false},
    {"function flags", false},
    {"catalogue strings", true, Names::Chunk, "CTSS"},
    {"global", false},
    {"init routine", false, Names::Routine},
    {"place routine", false, Names::Routine},
    {"user pick up routine", false, Names::Routine},
    {"wall style", false},
    {"load routine", false, Names::Routine},
    {"user place routine", false, Names::Routine},
    {"object version", false},
    {"room changed routine", false, Names::Routine},
    {"motive effects", false},
    {"cleanup routine", false, Names::Routine},
    {"level info routine", false, Names::Routine},
    {"catalogue popup", false},
    {"serving surface routine", false, Names::Routine},
    {"level offset", false},
    {"shadow", false},
    {"attribute count", false},
    {"clean routine", false, Names::Routine},
    {"queue skipped routine", false, Names::Routine},
    {"front direction", false},
    {"wall adjacency changed routine", false, Names::Routine},
    {"lead object", false},
    {"dynamic sprite base", false},
    {"dynamic sprite count", false},
    {"chair entry flags", false},
    {"tile width", false},
    {"inhibit suit copying", false},
    {"build mode type", false},
    {"original GUID, low word", false},
    {"original GUID, high word", false},
    {"suit GUID, low word", false},
    {"suit GUID, high word", false},
    {"pick up routine", false, Names::Routine},
    {"thumbnail graphic", false},
    {"shadow flags", false},
    {"footprint mask", false},
    {"dynamic multi-tile update routine", false, Names::Routine},
    {"shadow brightness", false},
    {"repair routine", false, Names::Routine},
    {"wall style sprite", false},
    {"hunger rating", false},
    {"comfort rating", false},
    {"hygiene rating", false},
    {"bladder rating", false},
    {"energy rating", false},
    {"fun rating", false},
    {"room rating", false},
    {"skill rating flags", false},
}};

std::string NumberAndHex(std::uint16_t value) {
    return Decimal(value) + " (" + Hex(value, 4) + ")";
}

// The row of a named field, which may link to the chunk it names.
FieldRow NamedRow(std::uint32_t index, std::uint16_t value, std::optional<std::uint32_t> guid,
                  const RoutineLabels& routines) {
    const ObjdField& field = Fields[index];
    FieldRow row{.Field = "field " + Decimal(index) + ": " + std::string(field.Name),
                 .Value = NumberAndHex(value)};
    switch (field.Link) {
    case Names::Chunk:
        if (value != 0) {
            row.Link = ChunkLink{.Type = std::string(field.ChunkType), .Id = value};
            row.Meaning = "selects " + std::string(field.ChunkType) + " " + Decimal(value);
        }
        break;
    case Names::Routine:
        if (value != 0) {
            row.Meaning = RoutineMeaning(value, routines);
            row.Link = RoutineLink(value, routines);
        }
        break;
    case Names::Guid:
        if (guid) {
            row.Value = Hex(*guid, 8);
            row.Meaning = "selects the OBJD chunk with this GUID";
            row.Link = ChunkLink{.Type = "OBJD", .Guid = guid};
        } else {
            row.Meaning = "the low word; the body ends before the high word";
        }
        break;
    case Names::GuidHighWord:
        row.Meaning = "the GUID's high word";
        break;
    case Names::Nothing:
        break;
    }
    return row;
}

} // namespace

FieldRows ReadObjd(std::span<const std::uint8_t> body, const RoutineLabels& routines) {
    const auto guid = ReadObjdGuid(body);
    FieldView view(body);
    for (std::uint32_t index = 0; view.More() && !view.AtEnd(); ++index) {
        const std::string field = "field " + Decimal(index);
        const auto value = view.U16(field);
        if (!value) {
            break;
        }
        if (index >= Fields.size()) {
            view.Add({.Field = field, .Value = NumberAndHex(*value)});
        } else if (Fields[index].Certain) {
            view.Add(NamedRow(index, *value, guid, routines));
        } else {
            view.AddUnverified(NamedRow(index, *value, guid, routines));
        }
    }
    return view.Finish();
}

std::optional<std::uint32_t> ReadObjdGuid(std::span<const std::uint8_t> body) {
    constexpr std::size_t GuidEnd = std::size_t{2} * (GuidField + 2);
    if (body.size() < GuidEnd) {
        return std::nullopt;
    }
    const auto guid = body.subspan(std::size_t{2} * GuidField, 4);
    return U32Of(guid);
}

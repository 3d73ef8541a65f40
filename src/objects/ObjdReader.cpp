/*
 * Reads an object definition as a run of 16-bit fields, using each field's index to look up its
 * name and what its value refers to. Two things are taken from the body before the walk, because a
 * row may need a field other than its own: the GUID, which spans two fields, and the master ID,
 * which decides whether the sub-index means anything. NamedRow then builds the row and its link,
 * and ReadObjd fills in a meaning where that left none. Fields past the end of the table are shown
 * by number.
 */
#include "objects/ObjdReader.h"

#include "objects/FieldText.h"

#include <array>
#include <string_view>

namespace {

// What a field's value refers to, which decides the link and meaning NamedRow gives its row.
enum class Names { Nothing, Chunk, Routine, Guid, GuidHighWord };

// One table entry. ChunkType is only read when Link is Names::Chunk; the other kinds leave it
// empty.
struct ObjdField {
    std::string_view Name;
    Names Link = Names::Nothing;
    std::string_view ChunkType = {};
};

// This index, like MasterIdField and SubIndexField, must match the place of its entry in Fields,
// since the table carries no numbers of its own.
constexpr std::uint16_t GuidField = 13;

// The named fields, field n at place n, as the descriptions that agree name them.
constexpr std::array<ObjdField, 89> Fields = {{
    {"version"},
    {"initial stack size"},
    {"base graphic", Names::Chunk, "DGRP"},
    {"graphic count"},
    {"main routine", Names::Routine},
    {"gardening routine", Names::Routine},
    {"tree table", Names::Chunk, "TTAB"},
    {"interaction group"},
    {"type"},
    {"master ID"},
    {"sub-index"},
    {"wash hands routine", Names::Routine},
    {"animation table"},
    {"GUID", Names::Guid},
    {"GUID, high word", Names::GuidHighWord},
    {"disabled"},
    {"portal routine", Names::Routine},
    {"price"},
    {"body strings", Names::Chunk, "STR#"},
    {"slots", Names::Chunk, "SLOT"},
    {"allow intersection routine", Names::Routine},
    {"uses function table"},
    {"bit field"},
    {"prepare food routine", Names::Routine},
    {"cook food routine", Names::Routine},
    {"place on surface routine", Names::Routine},
    {"dispose routine", Names::Routine},
    {"eat routine", Names::Routine},
    {"pick up from slot routine", Names::Routine},
    {"wash dish routine", Names::Routine},
    {"eating surface routine", Names::Routine},
    {"sit routine", Names::Routine},
    {"stand routine", Names::Routine},
    {"sale price"},
    {"initial depreciation"},
    {"daily depreciation"},
    {"self depreciating"},
    {"depreciation limit"},
    {"room flags"},
    {"function flags"},
    {"catalogue strings", Names::Chunk, "CTSS"},
    {"global"},
    {"init routine", Names::Routine},
    {"place routine", Names::Routine},
    {"user pick up routine", Names::Routine},
    {"wall style"},
    {"load routine", Names::Routine},
    {"user place routine", Names::Routine},
    {"object version"},
    {"room changed routine", Names::Routine},
    {"motive effects"},
    {"cleanup routine", Names::Routine},
    {"level info routine", Names::Routine},
    {"catalogue popup"},
    {"serving surface routine", Names::Routine},
    {"level offset"},
    {"shadow"},
    {"attribute count"},
    {"clean routine", Names::Routine},
    {"queue skipped routine", Names::Routine},
    {"front direction"},
    {"wall adjacency changed routine", Names::Routine},
    {"lead object"},
    {"dynamic sprite base"},
    {"dynamic sprite count"},
    {"chair entry flags"},
    {"tile width"},
    {"inhibit suit copying"},
    {"build mode type"},
    {"original GUID, low word"},
    {"original GUID, high word"},
    {"suit GUID, low word"},
    {"suit GUID, high word"},
    {"pick up routine", Names::Routine},
    {"thumbnail graphic"},
    {"shadow flags"},
    {"footprint mask"},
    {"dynamic multi-tile update routine", Names::Routine},
    {"shadow brightness"},
    {"repair routine", Names::Routine},
    {"wall style sprite"},
    {"hunger rating"},
    {"comfort rating"},
    {"hygiene rating"},
    {"bladder rating"},
    {"energy rating"},
    {"fun rating"},
    {"room rating"},
    {"skill rating flags"},
}};

constexpr std::size_t MasterIdField = 9;
constexpr std::size_t SubIndexField = 10;
constexpr std::uint16_t MasterSubIndex = 0xFFFF;

// The field count each version's objects have; 138 also in 108 in expansion objects.
std::string FieldCountMeaning(std::uint16_t version, std::size_t fields) {
    // The count found is shown beside the usual one without judging it: a 216-byte body of version
    // 138 gives "108 fields; version 138 has 95 or 108".
    std::string usual;
    switch (version) {
    case 136:
        usual = "80";
        break;
    case 138:
        usual = "95 or 108";
        break;
    case 139:
        usual = "96";
        break;
    case 140:
    case 141:
        usual = "97";
        break;
    case 142:
        usual = "105";
        break;
    default:
        return Decimal(static_cast<std::int64_t>(fields)) + " fields; not a known version";
    }
    return Decimal(static_cast<std::int64_t>(fields)) + " fields; version " + Decimal(version) +
           " has " + usual;
}

// What the multi-tile fields say of the object's place; the sub-index only counts in an
// object with a master ID.
std::string PlaceMeaning(std::size_t index, std::uint16_t value, std::uint16_t master) {
    // Only a master ID of 0 gets a meaning here; any other value is left to its number.
    if (index == MasterIdField && value == 0) {
        return "a single-tile object";
    }
    if (index == SubIndexField && master != 0) {
        // Tested before the split into bytes, as 0xFFFF would otherwise read as the tile at x -1,
        // y -1.
        if (value == MasterSubIndex) {
            return "the master of a multi-tile object";
        }
        // The low byte is x and the high byte y, both signed: 0xFF02 is x 2, y -1.
        return "tile at x " + Decimal(static_cast<std::int8_t>(value & 0xFFU)) + ", y " +
               Decimal(static_cast<std::int8_t>(value >> 8U));
    }
    return {};
}

std::string NumberAndHex(std::uint16_t value) {
    return Decimal(value) + " (" + Hex(value, 4) + ")";
}

// The row of a named field, which may link to the chunk it names.
FieldRow NamedRow(std::uint32_t index, std::uint16_t value, std::optional<std::uint32_t> guid,
                  const RoutineLabels& routines) {
    // The index must be below Fields.size(); ReadObjd checks that before it calls.
    const ObjdField& field = Fields[index];
    FieldRow row{.Field = "field " + Decimal(index) + ": " + std::string(field.Name),
                 .Value = NumberAndHex(value)};
    switch (field.Link) {
    case Names::Chunk:
        // A value of 0 selects no chunk, so the row stays a plain number without a link. A base
        // graphic of 100 links to DGRP 100.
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
            // The whole row is replaced, so the GUID field shows the full 32-bit GUID in place of
            // its own low word. The field name is handed over to keep the "field 13" label.
            row = GuidRow(std::move(row.Field), *guid);
        } else {
            row.Meaning = "the low word; the body ends before the high word";
        }
        break;
    case Names::GuidHighWord:
        // The link sits on the row before, so this half only says what it belongs to.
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
    // Field 9 ends at byte 20, hence the size check. A shorter body gives 0, which does no harm to
    // the sub-index: field 10 lies further on and is not reached either.
    const std::uint16_t master =
        body.size() >= 2 * (MasterIdField + 1) ? U16Of(body.subspan(2 * MasterIdField)) : 0;
    FieldView view(body);
    for (std::uint32_t index = 0; view.More() && !view.AtEnd(); ++index) {
        const std::string field = "field " + Decimal(index);
        // An odd last byte is no whole field, so the read fails and the loop ends.
        const auto value = view.U16(field);
        if (!value) {
            break;
        }
        if (index >= Fields.size()) {
            view.Add({.Field = field, .Value = NumberAndHex(*value)});
        } else {
            FieldRow row = NamedRow(index, *value, guid, routines);
            // The version row is the one place for the field count, which comes from the body's
            // size and not from the fields read so far.
            if (index == 0) {
                // Rounded down, so an odd last byte is not counted as a field.
                row.Meaning = FieldCountMeaning(*value, body.size() / 2);
            } else if (row.Meaning.empty()) {
                // Only for rows still without a meaning, so the text for a routine, chunk or GUID
                // is never overwritten.
                row.Meaning = PlaceMeaning(index, *value, master);
            }
            view.Add(std::move(row));
        }
    }
    return view.Finish();
}

std::optional<std::uint32_t> ReadObjdGuid(std::span<const std::uint8_t> body) {
    // The GUID takes fields 13 and 14, so it ends at byte 2 * 15 = 30 and starts at byte 26. With
    // the low word first, 0x5678 and then 0x1234 give 0x12345678.
    constexpr std::size_t GuidEnd = std::size_t{2} * (GuidField + 2);
    if (body.size() < GuidEnd) {
        return std::nullopt;
    }
    const auto guid = body.subspan(std::size_t{2} * GuidField, 4);
    return U32Of(guid);
}

/*
 * Gathers what an object's card shows by following IDs in its OBJD fields to other chunks of the
 * same file: draw groups for images, a TTAB with its texts for interactions, a SLOT for slots. One
 * ObjectFile supplies the definitions and the chunk source for the whole read. The helpers append
 * to a shared ObjectDetails, and a chunk they miss usually becomes a note there, so one gap does
 * not stop the rest.
 */
#include "catalogue/ObjectDetails.h"

#include "catalogue/ObjectFile.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/Limits.h"
#include "objects/Routines.h"
#include "objects/SlotReader.h"
#include "objects/TtabReader.h"
#include "tables/StringTable.h"

#include <charconv>
#include <map>

namespace {

// The OBJD fields of an object's interactions and slots, as the OBJD view names them.
constexpr std::size_t TreeTablePlace = 6;
constexpr std::size_t SlotsPlace = 19;
// The STR# that names a file's slots.
constexpr std::int32_t SlotNamesId = 257;
// A card shows the images of this many draw group chunks per definition at most.
constexpr std::uint16_t MaxCardGraphics = 8;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Decodes the draw groups of one definition, whose IDs run upwards from its base graphic, and adds
// their composed images. The budget is the caller's and is shared between the definitions of an
// object.
void AddImages(const ObjectDefinition& definition, ChunkSource& source, PixelBudget& budget,
               ObjectDetails& details) {
    const std::uint16_t base = definition.Field(ObjdPlace::BaseGraphic);
    // Keeps the count between 1 and 8: a field of 0, or one the body ends before, still tries the
    // base graphic, and 20 is cut to 8.
    const std::uint16_t count = std::max<std::uint16_t>(
        1, std::min(definition.Field(ObjdPlace::GraphicCount), MaxCardGraphics));
    for (std::uint16_t i = 0; i < count; ++i) {
        // The sum is made in int, so a base of 65535 goes on to 65536 instead of wrapping to 0.
        const std::int32_t id = base + i;
        const CIFFType chunk = source.Find("DGRP", id);
        if (!chunk.Data) {
            details.Notes.push_back("no DGRP " + Number(id));
            continue;
        }
        const CDGRPChunk decoded = DecodeDGRPChunk(source, chunk, budget);
        for (const CDrawGroup& group : decoded.DrawGroups) {
            // Groups without a composed picture are left out silently, so a chunk can be present
            // and still add no image.
            if (group.Composite && !group.Composite->Empty()) {
                details.Images.push_back({id,
                                          "DGRP " + Number(id) + ": " +
                                              DirectionZoomText(group.GroupFlags, group.GroupParam),
                                          group.Composite});
            }
        }
    }
}

// The number a row's value starts with.
std::optional<std::uint32_t> LeadingNumber(const std::string& value) {
    std::uint32_t number = 0;
    // Parsing stops at the first character that is not a digit, so "12: action" gives 12. Text
    // without a leading digit, or a number too large for 32 bits, gives nothing.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end == value.data()) {
        return std::nullopt;
    }
    return number;
}

// The interactions of the TTAB rows: per "interaction N: " prefix its action's meaning and the
// TTAs text its string index names.
std::vector<ObjectInteraction> Interactions(const FieldRows& rows,
                                            const std::vector<StringTableEntry>& names) {
    // Ordered by number, so interaction 2 comes before interaction 10, and the separate rows of
    // one interaction meet in one entry whatever their order.
    std::map<std::uint32_t, ObjectInteraction> found;
    constexpr std::string_view Prefix = "interaction ";
    for (const FieldRow& row : rows) {
        if (!row.Field.starts_with(Prefix)) {
            continue;
        }
        const auto index = LeadingNumber(row.Field.substr(Prefix.size()));
        if (!index) {
            continue;
        }
        // The entry is made by the first row with this number, even one that is neither an action
        // nor a string index, so an interaction may be listed with empty texts.
        ObjectInteraction& interaction = found[*index];
        if (row.Field.ends_with(": action")) {
            // The raw value stands in when the row has no meaning in words.
            interaction.Action = row.Meaning.empty() ? row.Value : row.Meaning;
        } else if (row.Field.ends_with(": string index")) {
            const auto string = LeadingNumber(row.Value);
            // The index counts from 0 and is checked against the table: with 5 names, 4 is the
            // last one found and 5 gives "string 5 (not in the TTAs)".
            interaction.Name = string && *string < names.size()
                                   ? names[*string].Text
                                   : "string " + row.Value + " (not in the TTAs)";
        }
    }
    std::vector<ObjectInteraction> interactions;
    interactions.reserve(found.size());
    for (auto& [index, interaction] : found) {
        interactions.push_back(std::move(interaction));
    }
    return interactions;
}

void AddInteractions(const ObjectDefinition& master, ChunkSource& source, ObjectDetails& details) {
    const std::uint16_t id = master.Field(TreeTablePlace);
    // 0 means the object names no table, which is no fault and leaves no note; a nonzero ID
    // without its chunk does.
    if (id == 0) {
        return;
    }
    const CIFFType table = source.Find("TTAB", id);
    if (!table.Data) {
        details.Notes.push_back("no TTAB " + Number(id));
        return;
    }
    // The game writes the type "TTAs"; some tools write it in capitals.
    CIFFType names = source.Find("TTAs", id);
    if (!names.Data) {
        names = source.Find("TTAS", id);
    }
    // Unlike a missing TTAB this does not return, so the interactions are still read from the
    // table.
    if (!names.Data) {
        details.Notes.push_back("no TTAs " + Number(id) + " to name the interactions");
    }
    details.Interactions =
        Interactions(ReadTtab(table.Body(), RoutineLabels{}), ReadStringTable(names));
}

void AddSlots(const ObjectDefinition& master, ChunkSource& source, ObjectDetails& details) {
    const std::uint16_t id = master.Field(SlotsPlace);
    if (id == 0) {
        return;
    }
    const CIFFType slots = source.Find("SLOT", id);
    if (!slots.Data) {
        details.Notes.push_back("no SLOT " + Number(id));
        return;
    }
    std::vector<std::string> names;
    // The names come from one fixed STR# of the file, not from a table chosen by the object, and
    // its absence is not noted.
    for (const StringTableEntry& entry : ReadStringTable(source.Find("STR#", SlotNamesId))) {
        names.push_back(entry.Text);
    }
    details.Slots = ReadSlot(slots.Body(), names);
}

} // namespace

// Both values are matched whole, not bit by bit: 0x10 and 3 give "left front, near", while 5 and 4
// give "direction 5, zoom 4".
std::string DirectionZoomText(std::uint32_t direction, std::uint32_t zoom) {
    static const std::map<std::uint32_t, std::string> directions = {
        {0x01, "right rear"}, {0x04, "right front"}, {0x10, "left front"}, {0x40, "left rear"}};
    static const std::map<std::uint32_t, std::string> zooms = {
        {1, "far"}, {2, "middle"}, {3, "near"}};
    const auto directionText = directions.find(direction);
    const auto zoomText = zooms.find(zoom);
    return (directionText != directions.end() ? directionText->second
                                              : "direction " + Number(direction)) +
           ", " + (zoomText != zooms.end() ? zoomText->second : "zoom " + Number(zoom));
}

ObjectDetails ReadObjectDetails(const FileSpan& file, std::size_t position,
                                const BitmapFileReader& readBitmap) {
    ObjectFile objects(file);
    // at() throws for a position out of range before anything is decoded. The reference points
    // into `objects`, which has to live until the details are complete.
    const ObjectGroup& object = objects.Objects().at(position);
    ChunkSource& source = objects.Source();
    ObjectDetails details;
    // Made outside the try below, so an error thrown here reaches the caller instead of becoming a
    // note.
    details.Icon = MakeObjectIcon(object, source, readBitmap);
    try {
        PixelBudget budget(MaxDecodePixels);
        // A multi-tile object shows the images of its tiles and not those of its master; the
        // master's own graphics are used only when it has no tiles.
        if (object.Tiles.empty()) {
            AddImages(object.Master, source, budget, details);
        }
        for (const ObjectDefinition& tile : object.Tiles) {
            AddImages(tile, source, budget, details);
        }
    } catch (const OutOfMemoryError& error) {
        // The try surrounds both branches, so this error ends the images for the remaining tiles
        // too. Those already added stay, and the interactions and slots are still read.
        details.Notes.emplace_back(error.what());
    }
    // Interactions and slots are taken from the master's fields alone; those of the tiles are not
    // looked at.
    AddInteractions(object.Master, source, details);
    AddSlots(object.Master, source, details);
    return details;
}

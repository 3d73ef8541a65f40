/*
 * Turns a decoded draw group into labelled text rows for display. The group's view and entry count
 * come first, followed by a block of rows for each entry; the chunk version decides which optional
 * fields appear. Known codes get a plain meaning, and unknown ones fall back to their number.
 */
#include "drawgroups/DrawGroupText.h"

#include "objects/FieldText.h"

#include <bit>

namespace {

constexpr std::int32_t NormalSprite = -3;
constexpr std::uint16_t TileOffsetVersion = 20004;

// Entries are counted from 1 in the text, so index 0 reads "Entry 1: sprite".
std::string EntryField(std::size_t k, std::string_view field) {
    return "Entry " + std::to_string(k + 1) + ": " + std::string(field);
}

// Reinterprets the stored bits rather than converting the number: 0x3F800000 is 1.0, not
// 1065353216.
std::string FloatOf(std::int32_t stored) {
    return FloatText(std::bit_cast<float>(stored));
}

// Joins the meanings with commas: 0x07 gives mirrored, luminous or cached, and other bits unknown,
// the last because of bit 0x02. Flags of 0 give an empty text.
std::string FlagsMeaning(std::int32_t flags) {
    std::string meaning;
    const auto add = [&meaning](std::string_view text) {
        meaning += (meaning.empty() ? "" : ", ") + std::string(text);
    };
    if ((flags & 0x01) != 0) {
        add("mirrored");
    }
    if ((flags & 0x04) != 0) {
        add("luminous or cached (the sources differ)");
    }
    if ((flags & ~0x05) != 0) {
        add("other bits unknown");
    }
    return meaning;
}

// Rows per entry depend on the version: 5 for 20000, 6 for 20001, 5 for 20003 and 6 for 20004. The
// version must be that of the chunk the group was read from.
void AddEntryRows(FieldRows& rows, std::uint32_t version, const CDrawGroup& group, std::size_t k) {
    const std::int32_t sprite = group.SpriteIds[k];
    rows.push_back({EntryField(k, "sprite"), Decimal(sprite), "SPR2 " + Decimal(sprite), false,
                    ChunkLink{"SPR2", sprite}});
    rows.push_back({EntryField(k, "frame"), Decimal(group.SpriteIndices[k])});
    rows.push_back({EntryField(k, "offset"),
                    Decimal(group.OffsetsX[k]) + ", " + Decimal(group.OffsetsY[k]),
                    "left edge, bottom edge in pixels"});
    rows.push_back({EntryField(k, "flags"), Hex(static_cast<std::uint32_t>(group.EntryFlags[k]), 4),
                    FlagsMeaning(group.EntryFlags[k])});
    // The 20000 layout stores no depth; its 0 is only a filler and is not shown as a value.
    if (version != 20000) {
        rows.push_back({EntryField(k, "depth"), FloatOf(group.Words5[k])});
    }
    if (version == TileOffsetVersion) {
        rows.push_back({EntryField(k, "tile offset"),
                        FloatOf(group.Words7[k]) + ", " + FloatOf(group.Words8[k]),
                        "in tiles; does not move the picture"});
    }
    // Goes by the list instead of the version: the newer layouts leave EntryTypes empty, so the
    // test also guards the index.
    if (k < group.EntryTypes.size()) {
        const std::int32_t type = group.EntryTypes[k];
        rows.push_back(
            {EntryField(k, "type"), Decimal(type),
             type == NormalSprite ? "a normal sprite" : std::string(SkippedTypeMeaning)});
    }
}

} // namespace

// Matches the whole value, whereas the drawing order tests single bits: 0x05 is shown as a number
// here, yet still draws in reverse.
std::string DirectionText(std::uint32_t direction) {
    switch (direction) {
    case 0x01:
        return "right rear";
    case 0x04:
        return "right front";
    case 0x10:
        return "left front";
    case 0x40:
        return "left rear";
    default:
        return "direction " + Hex(direction, 4);
    }
}

// Like the direction, an unlisted value is shown as it is, so 4 gives "zoom 4".
std::string ZoomText(std::uint32_t zoom) {
    switch (zoom) {
    case 1:
        return "far";
    case 2:
        return "middle";
    case 3:
        return "near";
    default:
        return "zoom " + Decimal(zoom);
    }
}

// Flags 0x10 with parameter 2 read "left front, middle".
std::string GroupViewText(const CDrawGroup& group) {
    return DirectionText(group.GroupFlags) + ", " + ZoomText(group.GroupParam);
}

// Meant for a chunk whose CutShort is set; nothing here checks that. The size is that of the whole
// body, so 100 bytes read "the body ends at byte 100".
FieldRow DrawGroupCutShortRow(std::size_t bodySize) {
    return {std::string(CutShortField),
            "the body ends at byte " + Decimal(static_cast<std::int64_t>(bodySize)),
            "before the groups and entries its counts announce"};
}

FieldRows DrawGroupHeaderRows(const CDrawGroup& group) {
    return {
        {"Direction", Hex(group.GroupFlags, 4), DirectionText(group.GroupFlags)},
        {"Zoom", Decimal(group.GroupParam), ZoomText(group.GroupParam)},
        {"Entries", Decimal(group.EntryCount)},
    };
}

FieldRows DrawGroupEntryRows(std::uint32_t version, const CDrawGroup& group) {
    FieldRows rows;
    // SpriteIds gets one element per entry in each layout, so its length is the number of entries
    // read.
    for (std::size_t k = 0; k < group.SpriteIds.size(); ++k) {
        AddEntryRows(rows, version, group, k);
    }
    return rows;
}

// Two entries of version 20004 give 3 header rows and 12 entry rows, 15 together.
FieldRows DrawGroupRows(std::uint32_t version, const CDrawGroup& group) {
    FieldRows rows = DrawGroupHeaderRows(group);
    const FieldRows entries = DrawGroupEntryRows(version, group);
    rows.insert(rows.end(), entries.begin(), entries.end());
    return rows;
}

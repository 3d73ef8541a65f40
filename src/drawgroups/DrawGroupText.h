#pragma once

#include "drawgroups/DrawGroup.h"
#include "objects/FieldView.h"

#include <cstdint>
#include <string>

// The view a group draws, in words: "left front", "right rear"; a direction with no known
// bit or with several is written in hexadecimal ("direction 0x0003").
std::string DirectionText(std::uint32_t direction);
// "far", "middle", "near"; another value as "zoom 7".
std::string ZoomText(std::uint32_t zoom);
// Both, as shown beside a group's number: "left front, near".
std::string GroupViewText(const CDrawGroup& group);

// The group's header as field rows: direction, zoom and entry count.
FieldRows DrawGroupHeaderRows(const CDrawGroup& group);
// Its entries as field rows: per entry its sprite (linked to the SPR2 chunk), frame, offset,
// flags, depth, the offset in tiles (20004) and the type (20000 and 20001), whose rows say
// that the game is said to skip every type but -3.
FieldRows DrawGroupEntryRows(std::uint32_t version, const CDrawGroup& group);
// Both, one after the other.
FieldRows DrawGroupRows(std::uint32_t version, const CDrawGroup& group);

// The row that ends the groups of a body cut short: where it ended.
FieldRow DrawGroupCutShortRow(std::size_t bodySize);

// The mark of an old-layout entry whose type is not -3.
inline constexpr std::string_view SkippedTypeMeaning = "the game is said to skip these";

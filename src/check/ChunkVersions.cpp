/*
 * Reads the version of a chunk from the start of its body and sorts it into known, online or
 * unknown. The Rules table drives everything: for each type it says where the field lies, how it
 * is named and shown, and which values belong to which kind. ReadChunkVersion finds the row,
 * checks that the field is present, reads it and builds the text. A type without a row has no
 * version, so the public functions answer 0, nothing or false for it.
 */
#include "check/ChunkVersions.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Where a type keeps its version.
enum class VersionField : std::uint8_t {
    U16At0,     // a 16-bit little-endian word at the start
    U16At2,     // a 16-bit little-endian word after a 16-bit count
    U32At0,     // a 32-bit little-endian word at the start
    U32At4,     // a 32-bit little-endian word after 4 zero bytes
    SpriteWord, // a 32-bit word at the start, big-endian when its first two bytes are 0
    FormatWord, // a string table's 16-bit format word, shown as its two bytes
};

enum class Shown : std::uint8_t { Decimal, Hex, Bytes };

// The spans do not own their values; they point at the constant arrays below, which last as long
// as the program. A new rule needs lists that live as long.
struct VersionRule {
    std::string_view Type;
    VersionField Field;
    std::string_view Name;
    Shown Form;
    std::span<const std::uint32_t> Known;
    std::span<const std::uint32_t> Online;
};

// The versions of the game's files as the engines that read them describe them. SPR# 501 and
// 506 are rare but decode as 502-505 do; OBJD 137 is not described anywhere and stays unknown.
constexpr std::uint32_t SprSharpKnown[] = {501, 502, 503, 504, 505, 506};
constexpr std::uint32_t Spr2Known[] = {1000};
constexpr std::uint32_t SpriteOnline[] = {1001};
constexpr std::uint32_t DgrpKnown[] = {20000, 20001, 20003, 20004};
constexpr std::uint32_t StringsKnown[] = {0x0000, 0xFFFF, 0xFFFE, 0xFFFD};
constexpr std::uint32_t StringsOnline[] = {0xFFFC};
constexpr std::uint32_t ObjdKnown[] = {136, 138};
constexpr std::uint32_t ObjdOnline[] = {139, 140, 141, 142};
constexpr std::uint32_t BhavKnown[] = {0x8000, 0x8001, 0x8002};
constexpr std::uint32_t BhavOnline[] = {0x8003};
constexpr std::uint32_t TtabKnown[] = {4, 5, 6, 7, 8, 9, 10};
constexpr std::uint32_t MapKnown[] = {0};
constexpr std::uint32_t MapOnline[] = {1};

// The size must match the number of rows: a row too many does not compile, while one too few
// leaves a blank rule that matches an empty type. Giving a row FormatWord also makes its type a
// string table for IsStringTableType, and so for the shape check.
constexpr std::array<VersionRule, 10> Rules = {{
    {"SPR#", VersionField::SpriteWord, "version", Shown::Decimal, SprSharpKnown, SpriteOnline},
    {"SPR2", VersionField::U32At0, "version", Shown::Decimal, Spr2Known, SpriteOnline},
    {"DGRP", VersionField::U16At0, "version", Shown::Decimal, DgrpKnown, {}},
    {"STR#", VersionField::FormatWord, "format", Shown::Bytes, StringsKnown, StringsOnline},
    {"CTSS", VersionField::FormatWord, "format", Shown::Bytes, StringsKnown, StringsOnline},
    {"TTAs", VersionField::FormatWord, "format", Shown::Bytes, StringsKnown, StringsOnline},
    {"OBJD", VersionField::U16At0, "version", Shown::Decimal, ObjdKnown, ObjdOnline},
    {"BHAV", VersionField::U16At0, "signature", Shown::Hex, BhavKnown, BhavOnline},
    {"TTAB", VersionField::U16At2, "version", Shown::Decimal, TtabKnown, {}},
    {"rsmp", VersionField::U32At4, "version", Shown::Decimal, MapKnown, MapOnline},
}};

const VersionRule* RuleOf(std::string_view type) {
    const auto* found = std::find_if(Rules.begin(), Rules.end(),
                                     [type](const VersionRule& rule) { return rule.Type == type; });
    return found == Rules.end() ? nullptr : found;
}

// Counts from the start of the body to the end of the field and is not the field's own size: a
// 16-bit word after a 16-bit count ends at 4, a 32-bit word at 4 ends at 8.
std::size_t FieldEnd(VersionField field) {
    switch (field) {
    case VersionField::U16At0:
    case VersionField::FormatWord:
        return 2;
    case VersionField::U16At2:
    case VersionField::U32At0:
    case VersionField::SpriteWord:
        return 4;
    case VersionField::U32At4:
        break;
    }
    return 8;
}

std::uint32_t Little(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    // Runs from the last byte to the first, so the first ends up lowest: E8 03 gives 0x03, then
    // 0x03E8 = 1000.
    for (std::size_t i = bytes.size(); i > 0; --i) {
        value = value << 8 | bytes[i - 1];
    }
    return value;
}

std::uint32_t Big(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

// Needs at least FieldEnd(field) bytes, as first and subspan do not report a short span;
// ReadChunkVersion checks this beforehand.
std::uint32_t ReadField(VersionField field, std::span<const std::uint8_t> head) {
    switch (field) {
    case VersionField::U16At0:
    case VersionField::FormatWord:
        return Little(head.first(2));
    case VersionField::U16At2:
        return Little(head.subspan(2, 2));
    case VersionField::U32At0:
        return Little(head.first(4));
    case VersionField::SpriteWord:
        // A small version shows its own byte order: 501 is 00 00 01 F5 in big-endian and F5 01 00
        // 00 in little-endian, so two leading zeros mean big-endian. A word of 0 reads the same
        // either way.
        return head[0] == 0 && head[1] == 0 ? Big(head.first(4)) : Little(head.first(4));
    case VersionField::U32At4:
        break;
    }
    return Little(head.subspan(4, 4));
}

std::string ShownValue(Shown form, std::uint32_t value) {
    // Filled with zeros and larger than any text written here: 0x and eight hex digits take 10
    // characters and the end mark.
    std::array<char, 16> text{};
    switch (form) {
    case Shown::Decimal:
        return std::to_string(value);
    case Shown::Hex:
        std::snprintf(text.data(), text.size(), "0x%04X", static_cast<unsigned>(value));
        break;
    case Shown::Bytes:
        // The two bytes as they stand in the file, low byte first.
        std::snprintf(text.data(), text.size(), "%02X %02X", static_cast<unsigned>(value & 0xFF),
                      static_cast<unsigned>(value >> 8));
        break;
    }
    return text.data();
}

bool Holds(std::span<const std::uint32_t> values, std::uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

std::size_t VersionBytes(std::string_view type) {
    const VersionRule* rule = RuleOf(type);
    return rule == nullptr ? 0 : FieldEnd(rule->Field);
}

std::optional<ChunkVersion> ReadChunkVersion(std::string_view type,
                                             std::span<const std::uint8_t> head) {
    const VersionRule* rule = RuleOf(type);
    // A body too short for its version field gives nothing, which is not the same as an Unknown
    // version.
    if (rule == nullptr || head.size() < FieldEnd(rule->Field)) {
        return std::nullopt;
    }
    ChunkVersion version;
    version.Value = ReadField(rule->Field, head);
    // Known is tested first, so a value put in both lists would count as known.
    version.Kind = Holds(rule->Known, version.Value)    ? VersionKind::Known
                   : Holds(rule->Online, version.Value) ? VersionKind::Online
                                                        : VersionKind::Unknown;
    version.Text = std::string(rule->Name) + " " + ShownValue(rule->Form, version.Value);
    return version;
}

// Decided by the rule's field and not by a list of names, so the table stays the one place that
// says which types are string tables.
bool IsStringTableType(std::string_view type) {
    const VersionRule* rule = RuleOf(type);
    return rule != nullptr && rule->Field == VersionField::FormatWord;
}

#pragma once

// Builders for the chunks of a saved house (objt, WALm, FLRm), little-endian as the game
// writes them, for tests, fuzz seeds and the demo file.

#include "testkit/ByteWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct ObjtRecord {
    std::uint32_t Guid = 0;
    std::array<std::uint16_t, 4> Unknown{};
    std::uint16_t TypeId = 0;
    std::uint16_t ObjdType = 0;
    std::string Name{};
    std::int32_t Extra = 0; // written in version 3
};

// The header 0, version, "tjbo", then each entry: GUID, the four unknown fields, type ID, OBJD
// type, name ended by a zero byte and padded with a zero to an even length, in version 3 the
// extra field.
Bytes ObjtBody(std::uint32_t version, const std::vector<ObjtRecord>& entries);

struct NameMapEntry {
    std::uint32_t Id = 0;
    std::string Name{};
};

// The header 0, version 0, the tag ("mLAW", "mRLF"), count, then per entry its ID and its name
// (ended by a zero byte, padded with a zero to an even length).
Bytes NameMapBody(std::string_view tag, const std::vector<NameMapEntry>& entries,
                  std::optional<std::uint32_t> count = std::nullopt);

// HOUS: the header 0, version 0, "SUOH", fields 1-4, camera direction, two 16-bit fields, the
// GUID and the roof name.
Bytes HousBody(std::int16_t camera, std::uint32_t guid, std::string_view roof);

// FAMI: the header 0, version 0, "IMAF", house, family number, budget, net worth, friends and
// the unknown field (given in order), then the member GUIDs.
Bytes FamiBody(const std::array<std::int32_t, 6>& fields,
               const std::vector<std::uint32_t>& members);

// SIMI: the header 0, version, "IMIS", globals 0, 1, 2, ... (32, or 64 above version 0x3F),
// then `rest`.
Bytes SimiBody(std::uint32_t version, const Bytes& rest = {});

// TATT: the header 0, 0, "TTAT", the compression byte 1, then field-encoded the entry count
// and per entry GUID, value count and values.
struct TattEntry {
    std::uint32_t Guid = 0;
    std::vector<std::int16_t> Values{};
};
Bytes TattBody(const std::vector<TattEntry>& entries);

// TMPL: per field its name ended by a zero byte and its four-letter kind.
Bytes TmplBody(const std::vector<std::pair<std::string, std::string>>& fields);

// A text ended by a zero byte and padded with a zero to an even length.
void EvenText(ByteWriter& writer, std::string_view text);

} // namespace testkit

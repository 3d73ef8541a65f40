#pragma once

// Builders for the object chunk bodies (OBJD, OBJf, BHAV, TTAB, SLOT, BCON, TRCN, TPRP, GLOB,
// FWAV) and full resource maps, for tests, fuzz seeds and the demo file. Every body is
// little-endian, as the game writes it. The optional counts override the count written, to
// announce records that are not there.

#include "testkit/ByteWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

class IffWriter;

// One entry point of an OBJf body.
struct EntryPoint {
    std::uint16_t Guard = 0;
    std::uint16_t Action = 0;
};

// The header 0, version, "fJBO", count (32-bit each), then a guard and an action per entry.
Bytes ObjfBody(const std::vector<EntryPoint>& entries,
               std::optional<std::uint32_t> count = std::nullopt);

// A name ended by a zero byte.
Bytes FwavBody(std::string_view name);

enum class GlobForm { Bare, ZeroTerminated, CountByte };
Bytes GlobBody(std::string_view name, GlobForm form);

// The count byte, the flags byte, then the constants (16-bit each).
Bytes BconBody(const std::vector<std::int16_t>& constants, std::uint8_t flags = 0,
               std::optional<std::uint8_t> count = std::nullopt);

// How a label chunk stores its texts: ended by a zero byte and padded with 0xA3 to an even
// length, or after their length in 7-bit groups.
enum class LabelForm { ZeroEnded, Counted };
void LabelText(ByteWriter& writer, std::string_view text, LabelForm form);

struct TrcnEntry {
    std::int32_t Used = 1;
    std::int32_t Default = 0;
    std::string Label{};
    std::string Comment{};
    // Written from version 1 on.
    std::uint8_t RangeEnabled = 0;
    std::int16_t Minimum = 0;
    std::int16_t Maximum = 100;
};

// The header 0, version (0-2), "NCRT", count, then the entries: used, default value, label
// and comment (version 2 counted, earlier zero-ended and padded), from version 1 on the range.
Bytes TrcnBody(std::uint32_t version, const std::vector<TrcnEntry>& entries,
               std::optional<std::uint32_t> count = std::nullopt);
// Version 2 entries with these labels and nothing else.
Bytes TrcnBody(const std::vector<std::string>& labels,
               std::optional<std::uint32_t> count = std::nullopt);

// The header 0, version (2-5), "PRPT", parameter count, local count, then the parameter labels
// and the local labels (version 5 counted, earlier zero-ended and padded).
Bytes TprpBody(const std::vector<std::string>& parameters, const std::vector<std::string>& locals,
               std::uint32_t version = 5);

struct FcnsEntry {
    std::string Name{};
    float Value = 0;
    std::string Description{};
};

// The header 0, version (1 or 2), "SNCF", count, then per entry name, value, description
// (version 2 counted, 1 zero-ended and padded).
Bytes FcnsBody(std::uint32_t version, const std::vector<FcnsEntry>& entries);

// A slot record; the fields after the version-4 part are written in the versions that have
// them.
struct SlotRecord {
    std::uint16_t Type = 0;
    float X = 0;
    float Y = 0;
    float Altitude = 0;
    std::array<std::int32_t, 3> Preferences{};
    std::uint32_t Flags = 0;
    std::int32_t SnapTarget = -1;
    // From version 6: minimum, maximum and optimal proximity, maximum size, one of unknown use.
    std::array<std::int32_t, 5> Later{1, 2, 3, 4, 5};
    float Gradient = 0.5F;       // version 7 on
    std::int32_t Height = 6;     // version 8 on
    std::int32_t Facing = -3;    // version 9 on
    std::int32_t Resolution = 8; // version 10
};

// The record size of a SLOT version (4 and 5: 34, 6: 54, ... 10: 70); 34 for other versions.
std::size_t SlotRecordSize(std::uint32_t version);

// The header 0, version, "TOLS", count, then the records, each SlotRecordSize(version) bytes.
Bytes SlotBody(std::uint32_t version, const std::vector<SlotRecord>& records,
               std::optional<std::uint32_t> count = std::nullopt);

struct TtabMotive {
    std::int16_t Minimum = 0; // written from version 7 on
    std::int16_t Delta = 0;
    std::int16_t Personality = 0;
};

struct TtabInteraction {
    std::uint16_t Action = 0;
    std::uint16_t Guard = 0;
    std::uint32_t Flags = 0;
    std::uint32_t StringIndex = 0;
    // Written from version 7 on.
    std::uint32_t AttenuationCode = 0;
    float AttenuationValue = 0;
    std::uint32_t AutonomyThreshold = 0;
    std::int32_t JoiningIndex = -1;
    std::vector<TtabMotive> Motives{};
    std::uint32_t VersionTenField = 0; // written in version 10
};

// The count and version (16-bit each), then the interactions as stored: from version 7 on
// with the attenuation fields and motive entries of three fields, before with the delta
// alone. From version 9 on the compression byte 1 follows the header and the interactions
// are field-encoded, or `packed` stands in their place when given.
Bytes TtabBody(std::uint16_t version, const std::vector<TtabInteraction>& interactions,
               std::optional<std::uint16_t> count = std::nullopt, const Bytes& packed = {});

struct BhavInstruction {
    std::uint16_t Opcode = 0;
    std::uint8_t True = 254;
    std::uint8_t False = 255;
    std::array<std::uint8_t, 8> Operands{};
};

// A routine's header fields after the signature.
struct BhavHeader {
    std::uint16_t Signature = 0x8002;
    std::uint8_t Type = 0;
    std::uint8_t Arguments = 0;
    std::uint16_t Locals = 0;
    std::uint16_t Version = 0;
};

// The header as its signature lays it out (0x8000, 0x8001: count and 8 zero bytes; 0x8002:
// count, type, arguments, locals (16-bit), version, 2 zero bytes; 0x8003: type, arguments,
// locals (8-bit), 2 zero bytes, version, count (32-bit); any other signature as 0x8002), then
// 12 bytes an instruction.
Bytes BhavBody(const std::vector<BhavInstruction>& instructions, const BhavHeader& header = {},
               std::optional<std::uint32_t> count = std::nullopt);

// The places of the OBJD fields the tests and the demo fill in.
namespace ObjdField {
inline constexpr std::size_t Version = 0;
inline constexpr std::size_t BaseGraphic = 2;
inline constexpr std::size_t GraphicCount = 3;
inline constexpr std::size_t MainRoutine = 4;
inline constexpr std::size_t TreeTable = 6;
inline constexpr std::size_t Type = 8;
inline constexpr std::size_t GuidLow = 13;
inline constexpr std::size_t GuidHigh = 14;
inline constexpr std::size_t Price = 17;
inline constexpr std::size_t BodyStrings = 18;
inline constexpr std::size_t Slots = 19;
inline constexpr std::size_t CatalogueStrings = 40;
inline constexpr std::size_t InitRoutine = 42;
} // namespace ObjdField

// An OBJD body of `count` 16-bit fields, all 0 but those given as (place, value).
Bytes ObjdBody(std::size_t count,
               const std::vector<std::pair<std::size_t, std::uint16_t>>& fields = {});
// Puts a GUID into fields 13 and 14, low word first.
void PutObjdGuid(Bytes& body, std::uint32_t guid);

// One chunk of a resource map.
struct MapChunk {
    std::uint32_t Offset = 0;
    std::uint32_t Id = 0;
    std::uint16_t Flags = 0;
    std::string Name{};
};

struct MapType {
    std::string Type;
    std::vector<MapChunk> Chunks{};
    std::optional<std::uint32_t> Count{}; // the chunk count written; Chunks.size() when unset
};

// A full resource map: the header 0, version, "pamr", size, type count, then every type
// (its code reversed, its chunk count) and its chunks: offset, ID (16-bit in version 0, 32-bit
// in version 1), flags, name (version 0: ended by a zero byte and padded to an even length;
// version 1: after a count byte).
Bytes ResourceMap(const std::vector<MapType>& types, std::uint32_t version = 1);

// The map of every chunk the writer holds, types in the order they first appear.
std::vector<MapType> MapTypesOf(const IffWriter& file);

} // namespace testkit

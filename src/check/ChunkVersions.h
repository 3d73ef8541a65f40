#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Whether this program, and this game, know a chunk's version.
enum class VersionKind : std::uint8_t {
    Known,   // this game's, read by this program
    Online,  // the later online game's form, which this game does not read
    Unknown, // neither
};

struct ChunkVersion {
    VersionKind Kind = VersionKind::Known;
    std::uint32_t Value = 0;
    // How it is shown: "version 1001", "signature 0x8003", "format FC FF".
    std::string Text;
};

// The number of body bytes the version of a chunk of this type is read from; 0 for types
// without a version rule.
std::size_t VersionBytes(std::string_view type);

// The version of a chunk of a type with a rule, from the first VersionBytes of its body;
// nothing for other types or a body too short to hold it.
std::optional<ChunkVersion> ReadChunkVersion(std::string_view type,
                                             std::span<const std::uint8_t> head);

// Whether a chunk of this type is a string table (STR#, CTSS, TTAs).
bool IsStringTableType(std::string_view type);

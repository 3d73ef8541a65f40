#pragma once

#include "check/ChunkVersions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The body bytes the shape of a chunk of a known version is checked on, from its first bytes
// (`head`, at least ShapeHeadBytes of them where the body has them) and the body's size: the
// whole body of a string table or a draw group, the header and offset table of a sprite
// chunk; 0 for types whose shape is not checked.
std::int64_t ShapeBytes(std::string_view type, std::span<const std::uint8_t> head,
                        std::int64_t bodySize);
inline constexpr std::size_t ShapeHeadBytes = 12;

// Why a string table, sprite or draw group chunk of a known version is cut short: what its
// counts and offsets promise that its body of `bodySize` bytes does not hold. `bytes` are the
// first ShapeBytes of the body. Nothing when it is whole.
std::optional<std::string> ShapeDamage(std::string_view type, const ChunkVersion& version,
                                       std::span<const std::uint8_t> bytes, std::int64_t bodySize);

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What the hex view's find and go-to boxes read, and the search itself.

// Bytes typed in hex, with or without spaces between them ("4A 00 ff", "4a00FF"); nothing when
// a character is not a hex digit, a byte has one digit only or nothing is typed.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// An offset typed in hex, as the view shows offsets, with or without "0x"; nothing when it is
// no hex number or does not fit 64 bits.
std::optional<std::uint64_t> ParseHexOffset(std::string_view text);

enum class SearchDirection { Forward, Backward };

struct SearchHit {
    std::size_t Offset = 0;
    // The search went past the end (or the start) and on from the other side.
    bool Wrapped = false;

    bool operator==(const SearchHit&) const = default;
};

// Where `needle` next starts in `bytes`: at `from` or after it (forward), or before `from`
// (backward), going on from the other end when there is none; ASCII letters match in either
// case when `ignoreCase`. Nothing for an empty needle or where it is not found at all.
std::optional<SearchHit> FindBytes(std::span<const std::uint8_t> bytes,
                                   std::span<const std::uint8_t> needle, std::size_t from,
                                   SearchDirection direction, bool ignoreCase);

#pragma once

#include <cstdint>
#include <span>
#include <string>

// The unsigned number stored in the first n bytes, least significant byte first.
// n > 8 gives -1, n <= 0 gives 0; with n = 8 a top bit of 1 gives a negative result.
std::int64_t LittleEndianToInt(std::span<const std::uint8_t> bytes, int n);

// The same, most significant byte first.
std::int64_t BigEndianToInt(std::span<const std::uint8_t> bytes, int n);

// The text of a fixed-width field: the bytes before the first NUL, at most the field's width.
std::string FieldText(std::span<const std::uint8_t> field);

#pragma once

#include <cstdint>
#include <span>
#include <string>

// How the field views write numbers and bytes: the same text on every run and machine, so
// that two dumps of a file compare with diff.

std::string Decimal(std::int64_t value);
// At least `digits` upper-case hexadecimal digits, with "0x" in front or without.
std::string Hex(std::uint64_t value, int digits);
std::string HexDigits(std::uint64_t value, int digits);
// The bytes in upper-case hexadecimal, separated by single spaces ("0A FF").
std::string HexBytes(std::span<const std::uint8_t> bytes);
// The shortest text that reads back as the same float ("1.5", "-0", "nan").
std::string FloatText(float value);

// How a stored 32-bit field reads.
enum class Reading { Unsigned, Signed, Hex, Float };
std::string NumberText(std::uint32_t stored, Reading reading);

// Little-endian fields of a span that holds them whole.
std::uint16_t U16Of(std::span<const std::uint8_t> bytes);
std::uint32_t U32Of(std::span<const std::uint8_t> bytes);

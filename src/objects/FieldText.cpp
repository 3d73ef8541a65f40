/*
 * Formats numbers and bytes as the texts that rows show, and joins bytes into numbers, low byte
 * first. The functions keep no state.
 */
#include "objects/FieldText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// `digits` is a minimum and never cuts: 5 with 4 digits gives 0005, 0x1234 with 2 gives 1234.
std::string HexDigits(std::uint64_t value, int digits) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // Filled from the end: 16 digits hold any value, `digits` may ask for more zeros.
    std::array<char, 16> buffer{};
    auto start = buffer.end();
    // The test comes after the first digit, so that 0 still gives one.
    do {
        *--start = Digits[value & 0x0FU];
        value >>= 4U;
    } while (value != 0 && start != buffer.begin());
    const auto shown = static_cast<int>(buffer.end() - start);
    std::string text(static_cast<std::size_t>(std::max(digits - shown, 0)), '0');
    text.append(start, buffer.end());
    return text;
}

std::string Hex(std::uint64_t value, int digits) {
    return "0x" + HexDigits(value, digits);
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.push_back(Digits[byte >> 4U]);
        text.push_back(Digits[byte & 0x0FU]);
    }
    return text;
}

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    // Writes the shortest text that reads back as the same float, without a closing zero, so the
    // end comes from the result.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// The same stored bits can read differently: 0xFFFFFFFF is -1 as Signed and 4294967295 as
// Unsigned.
std::string NumberText(std::uint32_t stored, Reading reading) {
    switch (reading) {
    case Reading::Signed:
        return Decimal(static_cast<std::int32_t>(stored));
    case Reading::Hex:
        return Hex(stored, 8);
    case Reading::Float:
        // Reinterprets the bits: 0x3F800000 gives 1, where a conversion would give 1065353216.
        return FloatText(std::bit_cast<float>(stored));
    case Reading::Unsigned:
        break;
    }
    return Decimal(stored);
}

// The caller must pass at least 2 bytes. The bytes 34 12 give 0x1234.
std::uint16_t U16Of(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8U));
}

std::uint32_t U32Of(std::span<const std::uint8_t> bytes) {
    // Needs at least 4 bytes. Each is widened to unsigned first, as a plain byte becomes a signed
    // int and a high one shifted by 24 would reach its sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8U) |
           (static_cast<std::uint32_t>(bytes[2]) << 16U) |
           (static_cast<std::uint32_t>(bytes[3]) << 24U);
}

#pragma once

#include <cstdint>

// A colour as the canvas takes it: 0x00BBGGRR, red in the lowest byte.
using TColor = std::uint32_t;

inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBlack = 0x00000000;
// What a pixel query outside a bitmap answers.
inline constexpr TColor clInvalid = 0xFFFFFFFF;

inline constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} | TColor{green} << 8U | TColor{blue} << 16U;
}

inline constexpr TColor Grey(std::uint8_t level) {
    return RGB(level, level, level);
}

inline constexpr std::uint8_t RedOf(TColor color) {
    return static_cast<std::uint8_t>(color & 0xFFU);
}
inline constexpr std::uint8_t GreenOf(TColor color) {
    return static_cast<std::uint8_t>((color >> 8U) & 0xFFU);
}
inline constexpr std::uint8_t BlueOf(TColor color) {
    return static_cast<std::uint8_t>((color >> 16U) & 0xFFU);
}

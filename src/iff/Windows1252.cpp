/*
 * Turns 8-bit text into UTF-8: pure ASCII is copied whole, otherwise each byte becomes a code
 * point, from the table or unchanged, and is appended encoded.
 */
#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Code points of 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form needed, since the largest code passed in is 0x2122, from the
// table.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    // Most texts are plain ASCII, which reads the same in both.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<std::uint8_t>(c) < 0x80; })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table.
        const auto byte = static_cast<std::uint8_t>(c);
        // Byte 0x80 gives 0x20AC, appended as E2 82 AC; 0xE9 keeps its value and becomes C3 A9.
        const char32_t code = byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80U] : byte;
        AppendUtf8(out, code);
    }
    return out;
}

/*
 * Turns control characters into visible hexadecimal escapes and passes other characters through.
 * PrintableText converts Windows-1252 to UTF-8 and leaves the escaping to PrintableUtf8, which
 * asks Utf8ControlLength at each position how many bytes to escape.
 */
#include "iff/PrintableText.h"

#include "iff/Windows1252.h"

#include <algorithm>

namespace {

bool IsPlainAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
}

bool IsC0OrDelete(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::size_t Utf8ControlLength(std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    const auto byte = static_cast<unsigned char>(utf8[0]);
    if (IsC0OrDelete(byte)) {
        return 1;
    }
    // A C1 control character is C2 80..C2 9F in UTF-8.
    const bool c1 = byte == 0xC2 && utf8.size() > 1 &&
                    static_cast<unsigned char>(utf8[1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[1]) <= 0x9F;
    return c1 ? 2 : 0;
}

// The high four bits pick the first digit and the low four the second, so 0x1F becomes \x1F.
std::string EscapedByte(unsigned char byte) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    return {'\\', 'x', Digits[byte >> 4U], Digits[byte & 0xFU]};
}

std::string PrintableUtf8(std::string_view utf8) {
    // Most texts are plain ASCII and stay as they are.
    if (std::all_of(utf8.begin(), utf8.end(), IsPlainAscii)) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Each byte of a control character is escaped by itself, so C2 85 becomes \xC2\x85.
        // Otherwise one byte is copied; the later bytes of a longer character are 80 to BF, which
        // never start a control.
        const std::size_t control = Utf8ControlLength(utf8.substr(i));
        if (control == 0) {
            out.push_back(utf8[i++]);
            continue;
        }
        for (const std::size_t end = i + control; i < end; ++i) {
            out += EscapedByte(static_cast<unsigned char>(utf8[i]));
        }
    }
    return out;
}

// Unlike in Utf8ControlLength, a byte from 80 to 9F counts only when undefined: 0x85 is the
// ellipsis in Windows-1252 and gives false.
bool IsControlByte1252(unsigned char byte) {
    // Called for every byte a dump prints: the undefined codes are looked for only above ASCII.
    constexpr std::string_view Undefined = "\x81\x8D\x8F\x90\x9D";
    if (byte < 0x80) {
        return IsC0OrDelete(byte);
    }
    return Undefined.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string PrintableText(std::string_view windows1252) {
    if (std::all_of(windows1252.begin(), windows1252.end(), IsPlainAscii)) {
        return std::string(windows1252);
    }
    return PrintableUtf8(Windows1252ToUtf8(windows1252));
}

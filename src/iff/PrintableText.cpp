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

// A C1 control character is C2 80..C2 9F in UTF-8.
bool IsC1At(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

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
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (IsC0OrDelete(byte)) {
            out += EscapedByte(byte);
        } else if (IsC1At(utf8, i)) {
            out += EscapedByte(byte) + EscapedByte(static_cast<unsigned char>(utf8[++i]));
        } else {
            out.push_back(utf8[i]);
        }
    }
    return out;
}

bool IsControlByte1252(unsigned char byte) {
    constexpr std::string_view Undefined = "\x81\x8D\x8F\x90\x9D";
    return IsC0OrDelete(byte) || Undefined.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string PrintableText(std::string_view windows1252) {
    if (std::all_of(windows1252.begin(), windows1252.end(), IsPlainAscii)) {
        return std::string(windows1252);
    }
    return PrintableUtf8(Windows1252ToUtf8(windows1252));
}

/*
 * Turns any UTF-8 text into one component of a path, and joins a stem and a suffix within the same
 * length limit. SafePathPart replaces bytes first, then trims the end, marks device names and cuts
 * to length, with each step working on the result of the one before. The helpers share no state
 * and work on bytes, so nothing has to be called beforehand. FittedPart deals with length alone
 * and leaves the characters of both arguments as they are.
 */
#include "archive/PathPart.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// What Windows forbids in a name, besides the control characters.
constexpr std::string_view ForbiddenCharacters = "/\\:*?\"<>|";

// Device names Windows reserves, with or without an extension.
constexpr std::array<std::string_view, 4> ReservedNames = {"CON", "PRN", "AUX", "NUL"};
// COM and LPT take a digit, a superscript one too (as Windows-1252 or as UTF-8).
constexpr std::array<std::string_view, 9> PortDigits = {"1", "2", "3", "4", "5",
                                                        "6", "7", "8", "9"};
constexpr std::array<std::string_view, 6> SuperscriptDigits = {"\xB9",     "\xB2",     "\xB3",
                                                               "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

// Changes ASCII letters only and ignores the locale, so the bytes of longer UTF-8 characters pass
// through untouched.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

bool IsPortDigit(std::string_view digit) {
    const auto is = [digit](std::string_view d) { return d == digit; };
    return std::any_of(PortDigits.begin(), PortDigits.end(), is) ||
           std::any_of(SuperscriptDigits.begin(), SuperscriptDigits.end(), is);
}

// A C1 control character (U+0080..U+009F) is C2 80..C2 9F in UTF-8.
bool IsC1Control(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

void DropTrailingDotsAndSpaces(std::string& part) {
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
        part.pop_back();
    }
}

// Cuts the text to at most `bytes` bytes, at the end of a character.
void CutAtCharacter(std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return;
    }
    // text[bytes] is the first byte to go. While it continues a character, the cut moves back to
    // that character's first byte: "a\xC3\xA9" cut to 2 bytes finds A9 there and keeps just "a".
    while (bytes > 0 && IsUtf8Continuation(text[bytes])) {
        --bytes;
    }
    text.resize(bytes);
}

} // namespace

bool IsForbiddenInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || ForbiddenCharacters.find(c) != std::string_view::npos;
}

bool IsReservedDeviceName(std::string_view name) {
    std::string stem = Upper(name.substr(0, name.find('.')));
    // A stem of nothing but spaces gives npos, and npos + 1 wraps to 0, so the whole stem is
    // erased.
    stem.erase(stem.find_last_not_of(' ') + 1);
    if (std::find(ReservedNames.begin(), ReservedNames.end(), stem) != ReservedNames.end()) {
        return true;
    }
    // The rest is compared whole: "COM1" leaves "1" and matches, "COM10" leaves "10" and does not.
    // A superscript in UTF-8 takes two bytes, so the length has no upper test.
    return stem.size() > 3 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           IsPortDigit(std::string_view(stem).substr(3));
}

std::string SafePathPart(std::string_view utf8) {
    std::string part;
    part.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsC1Control(utf8, i)) {
            part.push_back('_');
            // The pair C2 xx is one character and gives one '_', so its second byte is skipped.
            ++i;
        } else {
            part.push_back(IsForbiddenInFileName(utf8[i]) ? '_' : utf8[i]);
        }
    }
    DropTrailingDotsAndSpaces(part);
    if (!part.empty() && IsReservedDeviceName(part)) {
        part.insert(part.begin(), '_');
    }
    CutAtCharacter(part, MaxPathPartBytes);
    DropTrailingDotsAndSpaces(part);
    return part;
}

std::string FittedPart(std::string_view stem, std::string_view suffix) {
    std::string part(stem);
    // The min keeps the unsigned subtraction from wrapping. A 4-byte suffix leaves 251 bytes for
    // the stem, one of 255 bytes or more leaves none.
    CutAtCharacter(part, MaxPathPartBytes - std::min(MaxPathPartBytes, suffix.size()));
    return part + std::string(suffix);
}

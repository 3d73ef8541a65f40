#include "export/FileNames.h"

#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// What Windows forbids in a name, besides the control characters.
constexpr std::string_view ForbiddenCharacters = "/\\:*?\"<>|";
// The bytes the code page leaves undefined; they come out as C1 control characters.
constexpr std::string_view UndefinedBytes = "\x81\x8D\x8F\x90\x9D";
// Device names Windows reserves, with or without an extension.
constexpr std::array<std::string_view, 22> ReservedNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool Unsafe(char c) {
    return IsForbiddenInFileName(c) || UndefinedBytes.find(c) != std::string_view::npos;
}

// Unsafe characters become underscores; leading dots (a hidden file, the folder itself, its
// parent) and leading or trailing spaces and dots (which Windows drops) go.
std::string SafePart(std::string_view text) {
    std::string part(text);
    std::replace_if(part.begin(), part.end(), Unsafe, '_');
    const auto first = part.find_first_not_of(". ");
    if (first == std::string::npos) {
        return {};
    }
    return part.substr(first, part.find_last_not_of(". ") - first + 1);
}

} // namespace

std::string ChunkFileName(std::string_view label, std::string_view type, std::int32_t id,
                          std::string_view extension) {
    std::string name;
    for (const std::string& part : {SafePart(label), SafePart(type)}) {
        if (!part.empty()) {
            name += part + ' ';
        }
    }
    name += std::to_string(id);
    if (IsReservedDeviceName(name)) {
        name.insert(0, 1, '_');
    }
    return Windows1252ToUtf8(name) + std::string(extension);
}

bool IsForbiddenInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || ForbiddenCharacters.find(c) != std::string_view::npos;
}

bool IsReservedDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    stem.erase(stem.find_last_not_of(' ') + 1);
    std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return std::find(ReservedNames.begin(), ReservedNames.end(), stem) != ReservedNames.end();
}

#include "export/FileNames.h"

#include "archive/PathPart.h"
#include "iff/Windows1252.h"

#include <algorithm>

namespace {

// The bytes the code page leaves undefined; they come out as C1 control characters.
constexpr std::string_view UndefinedBytes = "\x81\x8D\x8F\x90\x9D";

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

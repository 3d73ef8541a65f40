#include "archive/ExtractionName.h"

#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsRefused(char c) {
    const auto byte = static_cast<unsigned char>(c);
    constexpr std::string_view WindowsReserved = "<>:\"|?*";
    return byte < 0x20 || byte == 0x7F || WindowsReserved.find(c) != std::string_view::npos;
}

bool IsDrive(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) != 0 &&
           name[1] == ':';
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return upper;
}

// Windows opens a device for these names, whatever extension follows.
bool IsDeviceName(std::string_view part) {
    const std::string base = Upper(part.substr(0, part.find('.')));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") {
        return true;
    }
    // COM and LPT with a digit, superscript ones (Windows-1252 bytes) included.
    constexpr std::string_view Digits = "0123456789\xB9\xB2\xB3";
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
           Digits.find(base[3]) != std::string_view::npos;
}

void DropTrailingDotsAndSpaces(std::string& part) {
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
        part.pop_back();
    }
}

// The longest front of the part whose UTF-8 form fits a file system's name.
void CutToFit(std::string& part) {
    std::size_t utf8Bytes = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        utf8Bytes += Windows1252ToUtf8(std::string_view(part).substr(i, 1)).size();
        if (utf8Bytes > MaxPathPartBytes) {
            part.resize(i);
            return;
        }
    }
}

// The part as it may be written; empty when nothing of it may.
std::string SafePart(std::string_view stored) {
    std::string part(stored);
    std::replace_if(part.begin(), part.end(), IsRefused, '_');
    DropTrailingDotsAndSpaces(part);
    if (IsDeviceName(part)) {
        part.insert(part.begin(), '_');
    }
    CutToFit(part);
    DropTrailingDotsAndSpaces(part);
    return part;
}

std::vector<std::string_view> SplitAtSeparators(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string WithForwardSlashes(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

ExtractionName SafeExtractionName(std::string_view storedName, std::size_t entryIndex) {
    const std::string_view name = IsDrive(storedName) ? storedName.substr(2) : storedName;
    std::string path;
    for (const std::string_view stored : SplitAtSeparators(name)) {
        const std::string part = SafePart(stored);
        if (part.empty()) {
            continue;
        }
        path += (path.empty() ? "" : "/") + Windows1252ToUtf8(part);
    }
    if (path.empty()) {
        path = "entry-" + std::to_string(entryIndex);
    }
    ExtractionName result;
    result.Renamed = path != Windows1252ToUtf8(WithForwardSlashes(storedName));
    result.RelativePath = std::move(path);
    return result;
}

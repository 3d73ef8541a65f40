/*
 * Builds a relative output path from a stored entry name: a drive prefix is cut off, the rest is
 * split at either separator, and what SafePathPart leaves of each part is joined with '/'.
 */
#include "archive/ExtractionName.h"

#include "iff/Windows1252.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsDrive(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) != 0 &&
           name[1] == ':';
}

std::vector<std::string_view> SplitAtSeparators(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is pushed too: "a\b/" gives
    // "a", "b" and an empty part.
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
        const std::string part = SafePathPart(Windows1252ToUtf8(stored));
        if (part.empty()) {
            continue;
        }
        path += (path.empty() ? "" : "/") + part;
    }
    if (path.empty()) {
        path = "entry-" + std::to_string(entryIndex);
    }
    ExtractionName result;
    // Compared with the full stored name, so a dropped "C:" counts as a renaming, but "a\b" turned
    // into "a/b" does not.
    result.Renamed = path != Windows1252ToUtf8(WithForwardSlashes(storedName));
    result.RelativePath = std::move(path);
    return result;
}

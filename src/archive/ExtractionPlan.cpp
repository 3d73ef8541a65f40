#include "archive/ExtractionPlan.h"

#include "archive/ExtractionName.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The form two paths share when a file system that ignores letter case takes them as one.
std::string Key(std::string_view path) {
    std::string key(path);
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

// The path with " (number)" before the extension of its last part, the name cut where the
// part would grow too long.
std::string Numbered(const std::string& path, std::size_t number) {
    const std::size_t partStart = path.rfind('/') + 1; // 0 when there is no folder
    const std::size_t dot = path.rfind('.');
    const std::size_t stemEnd = dot != std::string::npos && dot > partStart ? dot : path.size();
    const std::string suffix = " (" + std::to_string(number) + ")";
    return path.substr(0, partStart) +
           FittedPart(std::string_view(path).substr(partStart, stemEnd - partStart),
                      suffix + path.substr(stemEnd));
}

// Every folder the targets are written into, as keys.
std::unordered_set<std::string> FoldersOf(const std::vector<ExtractionTarget>& targets) {
    std::unordered_set<std::string> folders;
    for (const ExtractionTarget& target : targets) {
        const std::string key = Key(target.RelativePath);
        for (std::size_t slash = key.find('/'); slash != std::string::npos;
             slash = key.find('/', slash + 1)) {
            folders.insert(key.substr(0, slash));
        }
    }
    return folders;
}

} // namespace

std::vector<ExtractionTarget> PlanExtraction(std::span<const StoredEntryName> entries) {
    std::vector<ExtractionTarget> targets;
    targets.reserve(entries.size());
    for (const StoredEntryName& entry : entries) {
        ExtractionName name = SafeExtractionName(entry.Name, entry.Index);
        targets.push_back({std::move(name.RelativePath), name.Renamed, false});
    }
    const std::unordered_set<std::string> folders = FoldersOf(targets);
    std::unordered_set<std::string> files;
    const auto taken = [&](const std::string& key) {
        return files.contains(key) || folders.contains(key);
    };
    for (ExtractionTarget& target : targets) {
        if (taken(Key(target.RelativePath))) {
            std::size_t number = 2;
            while (taken(Key(Numbered(target.RelativePath, number)))) {
                ++number;
            }
            target.RelativePath = Numbered(target.RelativePath, number);
            target.MadeUnique = true;
        }
        files.insert(Key(target.RelativePath));
    }
    return targets;
}

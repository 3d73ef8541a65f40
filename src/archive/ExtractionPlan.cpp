/*
 * Plans where the entries of an archive are written so that no two targets clash, even where
 * letter case is ignored. PlanExtraction makes a safe path for each entry, then lets
 * MakePathsUnique number the clashing ones in place. Paths, flags and entries are matched by index
 * alone, so their order must stay the same throughout.
 */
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

// The path with " (number)" before the extension of its last part (or at its end), the name cut
// where the part would grow too long.
std::string Numbered(const std::string& path, std::size_t number, NumberPlace place) {
    const std::size_t partStart = path.rfind('/') + 1; // 0 when there is no folder
    const std::size_t dot = path.rfind('.');
    // A dot counts only inside the last part and not as its first character. For number 2,
    // "x/a.iff" becomes "x/a (2).iff", but ".cfg" becomes ".cfg (2)" and "a.b/c" becomes "a.b/c
    // (2)".
    const std::size_t stemEnd =
        place == NumberPlace::BeforeExtension && dot != std::string::npos && dot > partStart
            ? dot
            : path.size();
    const std::string suffix = " (" + std::to_string(number) + ")";
    return path.substr(0, partStart) +
           FittedPart(std::string_view(path).substr(partStart, stemEnd - partStart),
                      suffix + path.substr(stemEnd));
}

// Every folder the paths lie in, as keys.
std::unordered_set<std::string> FoldersOf(const std::vector<std::string>& paths) {
    std::unordered_set<std::string> folders;
    for (const std::string& path : paths) {
        const std::string key = Key(path);
        // Collects each prefix that ends before a slash: "a/b/c.iff" adds "a" and "a/b", but not
        // the file itself.
        for (std::size_t slash = key.find('/'); slash != std::string::npos;
             slash = key.find('/', slash + 1)) {
            folders.insert(key.substr(0, slash));
        }
    }
    return folders;
}

} // namespace

std::vector<bool> MakePathsUnique(std::vector<std::string>& paths, NumberPlace place) {
    // A file may not take a folder's name either: "a" beside "a/b.iff" becomes "a (2)". Collecting
    // the folders once is enough, because numbering leaves the folder part of a path alone.
    const std::unordered_set<std::string> folders = FoldersOf(paths);
    std::unordered_set<std::string> kept;
    const auto taken = [&](const std::string& key) {
        return kept.contains(key) || folders.contains(key);
    };
    std::vector<bool> changed(paths.size(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (taken(Key(paths[i]))) {
            std::size_t number = 2;
            // Each candidate is tested against the paths kept so far, including numbered ones.
            // With "a.iff", "a.iff" and "a (2).iff" the second becomes "a (2).iff" and the third
            // "a (2) (2).iff".
            while (taken(Key(Numbered(paths[i], number, place)))) {
                ++number;
            }
            paths[i] = Numbered(paths[i], number, place);
            changed[i] = true;
        }
        kept.insert(Key(paths[i]));
    }
    return changed;
}

std::vector<ExtractionTarget> PlanExtraction(std::span<const StoredEntryName> entries) {
    std::vector<std::string> paths;
    std::vector<bool> renamed;
    paths.reserve(entries.size());
    for (const StoredEntryName& entry : entries) {
        ExtractionName name = SafeExtractionName(entry.Name, entry.Index);
        paths.push_back(std::move(name.RelativePath));
        renamed.push_back(name.Renamed);
    }
    const std::vector<bool> madeUnique = MakePathsUnique(paths, NumberPlace::BeforeExtension);
    std::vector<ExtractionTarget> targets;
    targets.reserve(entries.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        targets.push_back({std::move(paths[i]), renamed[i], madeUnique[i]});
    }
    return targets;
}

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An entry to be extracted: its name as stored and its index in its archive.
struct StoredEntryName {
    std::string_view Name;
    std::size_t Index = 0;
};

// Where one entry of an extraction goes.
struct ExtractionTarget {
    // Below the chosen folder, parts joined by '/' (UTF-8); see SafeExtractionName.
    std::string RelativePath;
    // The stored name could not be written as it is.
    bool Renamed = false;
    // Another entry of the same extraction would have gone to this path, so a number was
    // added to the name.
    bool MadeUnique = false;
};

// The paths the entries are extracted to, in the order given: each inside the chosen folder,
// and no two the same or one the folder of another, ignoring the case of A to Z as some file
// systems do. Where an entry would meet an earlier one, or a folder another entry needs,
// " (2)", " (3)", ... goes before its extension.
std::vector<ExtractionTarget> PlanExtraction(std::span<const StoredEntryName> entries);

// Where a number that makes a path unique goes: before the extension of its last part (a file)
// or at its end (a folder).
enum class NumberPlace { BeforeExtension, AtEnd };

// Makes the paths (parts joined by '/') unique in the order given, as PlanExtraction does: no
// two the same and none the folder of another, ignoring the case of A to Z; a path that meets
// an earlier one or a folder another needs gets " (2)", " (3)", ... Says for each path whether
// it was changed.
std::vector<bool> MakePathsUnique(std::vector<std::string>& paths, NumberPlace place);

#pragma once

#include "check/Finding.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How far a check has come: Done of Total files (0 of 0 while the folder is walked).
struct CheckProgress {
    std::size_t Done = 0;
    std::size_t Total = 0;
};
// Called often; returns false to stop the check.
using CheckProgressCallback = std::function<bool(const CheckProgress&)>;

struct CheckReport {
    // Ordered by file (path, then archive entry), each file's findings in file order.
    std::vector<Finding> Findings;
    // The IFF files checked, loose or in archives.
    std::size_t IffFiles = 0;
    bool Cancelled = false;
};

// Checks a file, an archive or a folder (sub-folders included) for what keeps the game from
// reading it: files with an object extension that are no IFF file, damaged chunks and archive
// entries, unknown versions and the online game's forms, objects of different files with one
// GUID, archives in a Downloads folder, loose files that override archive entries, and files
// that cannot be read. Links to folders are not followed, and anything but a regular file is
// unreadable, never opened for reading. Reads file headers, archive manifests, chunk headers
// and of the chunks a check needs only the bytes it needs.
CheckReport CheckPath(const std::string& path, const CheckProgressCallback& progress = nullptr);

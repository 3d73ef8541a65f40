/*
 * Lists the files under a folder with a stack of folders still to read instead of recursion.
 * WalkFolder pops one folder at a time, and ReadFolder keeps its files and pushes its sub-folders
 * back on the stack. One PathBudget is shared by the whole walk, so the limits count across
 * folders. A folder that fails to read is recorded and the walk goes on.
 */
#include "check/FolderWalk.h"

#include <algorithm>
#include <cstdint>

namespace {

namespace fs = std::filesystem;

// The paths kept so far, files and folders together, against the walk's limits.
struct PathBudget {
    const FolderLimits& Limits;
    std::int64_t Paths = 0;
    std::int64_t Bytes = 0;

    // Counts the path; false, and nothing counted, when it is past the limits.
    bool Take(const fs::path& path) {
        const auto bytes = static_cast<std::int64_t>(path.native().size());
        if (Paths >= Limits.Files || Bytes + bytes > Limits.PathBytes) {
            return false;
        }
        ++Paths;
        Bytes += bytes;
        return true;
    }
};

void ReadFolder(const fs::path& folder, std::vector<fs::path>& folders, PathBudget& budget,
                FolderWalk& walk) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        const bool link = it->is_symlink(ignored);
        // is_regular_file follows the link, so a link to a file passes, while links to folders,
        // which could loop, are dropped before they use up budget.
        if (link && !it->is_regular_file(ignored)) {
            continue;
        }
        if (!budget.Take(it->path())) {
            walk.Full = true;
            return;
        }
        if (!link && it->is_directory(ignored)) {
            folders.push_back(it->path());
        } else {
            walk.Files.push_back(it->path());
        }
    }
    // A failed increment ends the loop too, so entries kept before the failure stay in the walk.
    if (error) {
        walk.Unreadable.emplace_back(folder, error.message());
    }
}

} // namespace

FolderWalk WalkFolder(const fs::path& root, const std::function<bool()>& keepGoing,
                      const FolderLimits& limits) {
    FolderWalk walk;
    PathBudget budget{limits};
    std::vector<fs::path> folders{root};
    while (!folders.empty() && !walk.Full) {
        if (!keepGoing()) {
            walk.Cancelled = true;
            return walk;
        }
        // Moved out before ReadFolder pushes onto the same vector.
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        ReadFolder(folder, folders, budget, walk);
    }
    // Directory iteration has no defined order.
    std::sort(walk.Files.begin(), walk.Files.end());
    return walk;
}

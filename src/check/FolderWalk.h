#pragma once

#include "archive/GameFolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What a walk of a folder found: every file under it, pipes and other special files included.
struct FolderWalk {
    // In path order. Links to files are files; links to folders are not followed.
    std::vector<std::filesystem::path> Files;
    // The folders that could not be read, each with the operating system's reason.
    std::vector<std::pair<std::filesystem::path, std::string>> Unreadable;
    // The folder holds more than a walk keeps (as many paths, files and folders, and bytes of
    // them as the limits' Files and PathBytes); Files holds those found first.
    bool Full = false;
    bool Cancelled = false;
};

// Walks the folder and its sub-folders, within the limits of a folder's listing; `keepGoing`
// is asked before each folder is read, and a false ends the walk as cancelled.
FolderWalk WalkFolder(const std::filesystem::path& root, const std::function<bool()>& keepGoing,
                      const FolderLimits& limits = {});

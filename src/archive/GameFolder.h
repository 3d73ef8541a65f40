#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file of the game: a loose IFF file, or an entry of a FAR archive. Either is a byte
// range of a file on disk.
struct GameFile {
    // A loose file's path below the folder, parts joined by '/' (as the file system has it);
    // an entry's name as stored (Windows-1252).
    std::string Name;
    // The loose file, or the archive that holds the entry.
    std::string Path;
    std::int64_t Offset = 0;
    std::int64_t Size = 0;
    bool InArchive = false;
    // Why an entry cannot be opened; empty when it can.
    std::string Damage;
    // For an archive entry: the index of the loose file the game reads in its place.
    std::optional<std::size_t> OverriddenBy;
};

struct GameFolder {
    // Sorted by path; an archive's entries follow one another in manifest order.
    std::vector<GameFile> Files;
    // One line per thing that could not be read or listed whole: "<path>: <reason>".
    std::vector<std::string> Problems;
    // The listing was stopped before it was complete.
    bool Cancelled = false;
};

// How far a listing has come. While the folder is still being walked, Total is 0 and Done
// counts the folders seen; then Done of Total files have had their first bytes read.
struct FolderProgress {
    std::size_t Done = 0;
    std::size_t Total = 0;
};
// Called often; returns false to stop the listing.
using FolderProgressCallback = std::function<bool(const FolderProgress&)>;

// Lists every IFF file (told by its signature, whatever its name) and every entry of every
// FAR archive under `folder`, sub-folders included. Reads each file's first bytes and each
// archive's manifest, nothing more. Links to folders are not followed, so no loop is walked;
// links to files are read like files; anything but a regular file is left alone. Folders and
// files that cannot be read, and archives of other versions or games, are reported in
// Problems and skipped.
//
// The game reads a loose file instead of an archive entry of the same name: an entry is
// overridden by the first loose file (in path order) whose last path part equals the
// entry's base name (the part after its last '/' or '\', read as Windows-1252), ignoring the
// case of the letters A to Z; other letters must match exactly.
GameFolder ListGameFolder(const std::string& folder,
                          const FolderProgressCallback& progress = nullptr);

// Sets OverriddenBy of every archive entry of `listing` that a loose file takes the place of,
// by the rule above.
void MarkOverrides(GameFolder& listing);

// Whether a loose file of this last path part takes the place of an entry of this name.
bool OverridesEntry(std::string_view looseFileName, std::string_view entryName);

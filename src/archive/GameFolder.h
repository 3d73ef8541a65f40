#pragma once

#include "archive/FarArchive.h"
#include "iff/Limits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file of the game: a loose IFF file, or an entry of a FAR archive. Either is a byte
// range of a file on disk. A row names its file by index, so an archive's path and its
// entries' names are kept once, in the folder's listing, however many rows refer to them.
struct GameFile {
    static constexpr std::uint32_t None = 0xFFFFFFFFU;
    // The index of the archive among GameFolder::Archives; None for a loose file.
    std::uint32_t Archive = None;
    // The entry's index in its archive's manifest, or the loose file's in GameFolder::Loose.
    std::uint32_t Index = 0;
    // For an archive entry: the row of the loose file the game reads in its place, or None.
    std::uint32_t OverriddenBy = None;
};

// A loose IFF file: its path below the folder, parts joined by '/' (as the file system has it).
struct LooseFile {
    std::string Name;
    std::int64_t Size = 0;
};

// An archive of the folder with the entries listed from it (the first ones of its manifest,
// when the folder's limits cut it short).
struct GameArchive {
    std::string Path;
    FarManifest Manifest;
};

// How much of a folder one listing keeps, whatever the folder holds: rows (entries and loose
// files together), bytes of the archives' manifests, and files found by the walk and the
// bytes of their paths.
struct FolderLimits {
    std::int64_t Rows = MaxFolderRows;
    std::int64_t ManifestBytes = MaxFolderManifestBytes;
    std::int64_t Files = MaxFolderFiles;
    std::int64_t PathBytes = MaxFolderPathBytes;
};

struct GameFolder {
    // The folder listed, as given.
    std::string Root;
    // Sorted by path; an archive's entries follow one another in manifest order.
    std::vector<GameFile> Files;
    std::vector<LooseFile> Loose;
    std::vector<GameArchive> Archives;
    // One line per thing that could not be read or listed whole: "<path>: <reason>".
    std::vector<std::string> Problems;
    // The listing was stopped before it was complete.
    bool Cancelled = false;

    [[nodiscard]] bool InArchive(std::size_t row) const {
        return Files.at(row).Archive != GameFile::None;
    }
    // A loose file's path below the folder, parts joined by '/'; an entry's name as stored
    // (Windows-1252).
    [[nodiscard]] std::string_view Name(std::size_t row) const;
    // The loose file, or the archive that holds the entry.
    [[nodiscard]] std::string Path(std::size_t row) const;
    [[nodiscard]] std::int64_t Offset(std::size_t row) const;
    [[nodiscard]] std::int64_t Size(std::size_t row) const;
    [[nodiscard]] bool Damaged(std::size_t row) const;
    // Why an entry cannot be opened; empty when it can.
    [[nodiscard]] std::string Damage(std::size_t row) const;
    // The row of the loose file the game reads in place of the entry.
    [[nodiscard]] std::optional<std::size_t> OverriddenBy(std::size_t row) const;

private:
    [[nodiscard]] const GameArchive& ArchiveOf(std::size_t row) const;
    [[nodiscard]] const FarEntry& EntryOf(std::size_t row) const;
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
// Problems and skipped. What is past the limits is left out, with a line in Problems.
//
// The game reads a loose file instead of an archive entry of the same name: an entry is
// overridden by the first loose file (in path order) whose last path part equals the
// entry's base name (the part after its last '/' or '\', read as Windows-1252), ignoring the
// case of the letters A to Z; other letters must match exactly.
GameFolder ListGameFolder(const std::string& folder,
                          const FolderProgressCallback& progress = nullptr,
                          const FolderLimits& limits = {});

// Whether a loose file of this last path part takes the place of an entry of this name.
bool OverridesEntry(std::string_view looseFileName, std::string_view entryName);

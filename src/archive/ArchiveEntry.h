#pragma once

#include "archive/FarArchive.h"
#include "iff/FileSpan.h"

#include <stdexcept>
#include <string>
#include <string_view>

// An entry asked for by name that the archive does not hold, or holds damaged.
class ArchiveEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether an entry stored as `stored` (UTF-8) answers to the name `asked`: the same names but
// for the separator, '/' or '\\', which the game's archives mix.
bool EntryNameMatches(std::string_view stored, std::string_view asked);

// The bytes of an entry of the archive at `archivePath`, as a file of their own.
FileSpan EntrySpan(const std::string& archivePath, const FarManifest& manifest,
                   const FarEntry& entry);

// The entry named `name` (as ArchiveListing::FindRow finds it) of the archive at `archivePath`,
// ready to be read like a file. Throws FileOpenError when the archive cannot be opened,
// ArchiveFormatError when it is no archive of this game, ArchiveEntryError when it holds no such
// entry or the entry is damaged.
FileSpan FindArchiveEntry(const std::string& archivePath, std::string_view name);

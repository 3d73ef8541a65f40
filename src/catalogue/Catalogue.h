#pragma once

#include "archive/GameFolder.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/CatalogueObject.h"
#include "catalogue/CatalogueStrings.h"
#include "catalogue/ObjectIcon.h"
#include "iff/FileSpan.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A small icon in the form the index keeps (PNG); written by the image library.
using IconEncoder = std::function<std::vector<std::uint8_t>(const AlphaBitmap&)>;

struct CatalogueOptions {
    std::uint8_t Language = DefaultLanguage;
    // Where rows are kept between runs; none reads every file each time.
    CatalogueIndex* Index = nullptr;
    BitmapFileReader ReadBitmap{};
    IconEncoder EncodeIcon{};
};

// The files a catalogue of `path` reads: an IFF file; the entries of a FAR archive; the loose
// files and archive entries under a folder, less the entries a loose file takes the place of.
struct CatalogueFiles {
    // The path made absolute: the root of every file below.
    std::string Root;
    std::vector<FileSpan> Files;
    // "<name>: <why>" for each file or entry that cannot be read.
    std::vector<std::string> Problems;
};

// Throws FileOpenError when `path` cannot be read, ArchiveFormatError for an archive of
// another kind, ObjectFileError for a file that is neither an IFF file nor an archive.
CatalogueFiles ListCatalogueFiles(const std::string& path,
                                  const FolderProgressCallback& progress = nullptr);

// The objects of one file, from the index when it holds them for the file as it is now, else
// read (and then kept in the index, icons pending). An archive entry or a file in a folder
// that is no IFF file holds no objects.
struct FileObjects {
    std::vector<CatalogueObject> Objects;
    // Why the file could not be read; empty when it could.
    std::string Problem;
    bool FromIndex = false;
};
FileObjects ReadCatalogueRows(const FileSpan& file, const CatalogueOptions& options);

// Makes the icons still pending among `objects` (all of one file), fitted to IconSize and
// encoded, adds their notes and keeps them in the index.
void MakePendingIcons(std::vector<CatalogueObject>& objects, const CatalogueOptions& options);

// Calls `each` with every object's icon at its own size, drawn from the file again.
void ForEachIcon(const FileSpan& file, const BitmapFileReader& readBitmap,
                 const std::function<void(std::size_t position, const ObjectIcon& icon)>& each);

// Drops from the index the rows of files below `root` that are no longer among `files`.
void DropVanishedFiles(const std::string& root, const std::vector<FileSpan>& files,
                       const CatalogueOptions& options);

// The object's GUID as the catalogue writes it: 8 hex digits in capitals.
std::string GuidText(std::uint32_t guid);

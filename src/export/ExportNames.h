#pragma once

#include "iff/ChunkRecord.h"

#include <string>
#include <string_view>

// Names of the files and folders an export writes. Types, IDs and file names come from
// strangers; every name made here is one plain file name that Linux and Windows both accept.

// The UTF-8 text made one plain name by the rule of every name written, SafePathPart (the one
// extraction follows); what leaves nothing becomes "_".
std::string SafeFileName(std::string_view text);

// Whether `name` is one such name: a single path component that SafeFileName leaves as it is.
bool IsSafeFileName(std::string_view name);

// "<TYPE>_<ID>": the four characters of the type as they are (SPR# included), then the ID.
std::string ChunkFileStem(const CIFFType& chunk);

// The folder of an export, named after the source file: its name with the last dot made '_'
// ("objects.iff" becomes "objects_iff"), or with "_export" added when it has no extension
// (the name cut to make room), so the folder never takes the name of the file beside it.
std::string ExportFolderName(std::string_view sourcePath);

// The folder of an archive entry's export: inside the archive's folder, the entry's sub-folders
// made safe as an extraction would make them (the name is stored, Windows-1252, read with
// either separator), then a folder named after its last part.
std::string EntryExportFolder(std::string_view archivePath, std::string_view storedName,
                              std::size_t entryIndex);

// Whether `path` is plain names (IsSafeFileName) joined by '/', at least one.
bool IsSafeFolderPath(std::string_view path);

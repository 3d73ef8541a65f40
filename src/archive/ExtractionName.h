#pragma once

#include "archive/PathPart.h"

#include <cstddef>
#include <string>
#include <string_view>

// Where an extracted entry goes, relative to the folder the user chose.
struct ExtractionName {
    // UTF-8 parts joined by '/': never empty, never absolute, no part empty, "." or "..",
    // nothing a file system of Linux or Windows refuses or treats specially.
    std::string RelativePath;
    // The path differs from the stored name read as Windows-1252 with either separator.
    bool Renamed = false;
};

// Turns a stored entry name, written by a stranger, into a path that stays inside the chosen
// folder. Both '/' and '\' separate sub-folders. Dropped: empty parts (a leading separator,
// doubled ones), a drive ("C:") in front, the trailing dots and spaces Windows drops itself,
// and with them "." and "..". Each part read as Windows-1252 is then made safe by SafePathPart,
// the rule every name written follows. A name with nothing left becomes "entry-<index>".
ExtractionName SafeExtractionName(std::string_view storedName, std::size_t entryIndex);

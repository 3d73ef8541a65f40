#pragma once

#include "archive/ArchiveListing.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Writes the span's bytes into a file of that name, whole beside it first and then moved into
// place. Throws FileOpenError when the span cannot be read, FileWriteError when the file cannot
// be written or replaced, or the span's file is shorter than the span.
void WriteSpanToFile(const FileSpan& span, const QString& fileName);

struct ExtractionReport {
    std::size_t Written = 0;
    // One line per entry written under another name than its own: "<name> -> <path>".
    std::vector<std::string> Renamed;
    // One line per entry not written: "<name>: <why>".
    std::vector<std::string> Errors;
    // Stopped before every entry was written.
    bool Cancelled = false;
};

// Called before each entry with how many are done of how many; returns false to stop.
using ExtractionProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Writes the archive entries at these rows of the listing into `folder`, each under the path
// PlanExtraction gives it, sub-folders made as needed. Each file is written whole beside its
// final name and moved into place, replacing a file of that name. Nothing is written through
// a link or over a folder inside `folder`. Loose files and damaged entries are not written
// (each is an error line). Throws nothing for a single entry: what fails is in the report.
ExtractionReport ExtractEntries(const ArchiveListing& listing, std::span<const std::size_t> rows,
                                const QString& folder, const ExtractionProgress& progress = {});

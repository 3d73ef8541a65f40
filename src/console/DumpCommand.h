#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "objects/FieldViewContext.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Which chunks a dump prints: every one, or those of one type (told apart upper-cased, as
// the window does) and one ID.
struct DumpFilter {
    std::optional<std::string> Type;
    std::optional<std::int32_t> Id;

    [[nodiscard]] bool Any() const { return Type || Id; }
    [[nodiscard]] bool Takes(const CIFFType& chunk) const;
};

// What a dump reads: a file, or the entry of this name (as stored, read as Windows-1252) of the
// FAR archive the file is.
struct DumpTarget {
    std::string File;
    std::optional<std::string> Entry{};
};

// `--dump FILE`: the summary lines, then for each chunk an empty line, its nine details lines
// and its view; with a filter, only the chunks it takes, without the summary (and without the
// empty line before the first). The same text on every run and machine, for diff. Returns the
// exit code: 0, or 1 (with a one-line message on `errors`) when the file cannot be opened, is
// not an IFF 2.5 or 2.0 file (nor an archive with the entry asked for, an IFF 2.5 file) or has no
// chunk the filter takes.
int DumpFile(const DumpTarget& target, const DumpFilter& filter, std::ostream& out,
             std::ostream& errors);

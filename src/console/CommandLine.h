#pragma once

#include "iff/FileSpan.h"
#include "iff/FileSummary.h"

#include <ostream>
#include <string>
#include <vector>

// `--list FILE`: the summary lines, the resource list entries, then each chunk's details,
// exactly as the window shows them. Returns the exit code: 0, or 1 when the file cannot be
// opened or is not an IFF 2.5 or 2.0 file (with a one-line message on `errors`).
int ListFile(const std::string& fileName, std::ostream& out, std::ostream& errors);
// The same for the file a span holds, a loose file or an archive entry.
int ListFile(const FileSpan& file, std::ostream& out, std::ostream& errors);

// Whether the summary is of an IFF 2.5 file; if not, its lines go to `out` and a one-line
// message naming `fileName` to `errors`.
bool CheckAccepted(const FileSummary& summary, const std::string& fileName, std::ostream& out,
                   std::ostream& errors);

// Lines of 8-bit text (Windows-1252) printed in UTF-8, one a line, every control byte escaped
// (PrintableText).
void PrintLines(std::ostream& out, const std::vector<std::string>& lines);
// Lines of UTF-8 text whose cells are escaped already (EscapedCell), tabs between them.
void PrintUtf8Lines(std::ostream& out, const std::vector<std::string>& lines);

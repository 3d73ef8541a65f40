#pragma once

#include <QString>

#include <ostream>
#include <string>
#include <vector>

// `--list PATH [--entry NAME]...`. An IFF file prints as ListFile prints it. An archive prints
// its summary and a line per entry (name, size, offset, and "damaged: <reason>" where it
// applies); with NAMEs, each of those entries prints as ListFile prints the file extracted. A
// folder prints its summary and a line per file, as the archive panel lists them. Returns 0,
// or 1 with one line on `errors` when PATH or an entry cannot be read or is none of these.
int ListPath(const std::string& path, const std::vector<std::string>& entries, std::ostream& out,
             std::ostream& errors);

// `--extract DIR ARCHIVE [--entry NAME]...`: the named entries, or all of an archive (or of
// every archive of a game folder), into DIR (made when missing). Prints how many were written
// and each renamed one on `out`, each failure on `errors`. Returns 0 when every entry was
// written, 1 otherwise.
int ExtractFromArchive(const QString& folder, const std::string& archive,
                       const std::vector<std::string>& entries, std::ostream& out,
                       std::ostream& errors);

#pragma once

#include <ostream>
#include <string>

// `--list FILE`: the summary lines, the resource list entries, then each chunk's details,
// exactly as the window shows them. Returns the exit code: 0, or 1 when the file cannot be
// opened or is not an IFF 2.5 file (with a one-line message on `errors`).
int ListFile(const std::string& fileName, std::ostream& out, std::ostream& errors);

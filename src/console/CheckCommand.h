#pragma once

#include <ostream>
#include <string>

// How --check prints its findings.
enum class CheckFormat { Text, Json };

// `--check PATH [--format text|json]`: checks a file, an archive or a folder and prints the
// findings as text lines or as a JSON array on `out`, with a line of progress on `errors`
// when `showProgress`. Returns 0 when nothing at warning or above was found, 1 otherwise.
int CheckFromCommandLine(const std::string& path, CheckFormat format, std::ostream& out,
                         std::ostream& errors, bool showProgress);

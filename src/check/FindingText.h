#pragma once

#include "check/Finding.h"
#include "check/FolderCheck.h"

#include <string>

// Where a finding is, as the text and the window show it: "<path>", "<archive>/<entry>",
// then " <TYPE> <ID>" for a chunk. UTF-8.
std::string FindingPlace(const Finding& finding);
// The chunk alone, "STR# 128", or empty.
std::string FindingChunkText(const Finding& finding);

// The findings counted by severity, and the IFF files checked: "1 error, 0 warnings, 2 notes
// in 3 IFF files", and whether the check was stopped.
std::string CheckSummary(const CheckReport& report);

// One line per finding, "<place>: <severity> [<code>] <message>", then the summary.
std::string CheckReportText(const CheckReport& report);

// A JSON array with one object per finding: code, severity, path, entry (null for a loose
// file), chunk ({"type", "id"}, or null) and message.
std::string CheckReportJson(const CheckReport& report);

#pragma once

#include "check/Finding.h"
#include "check/FolderCheck.h"

#include <string>

// Where a finding is, as the text and the window show it: "<path>", "<archive>/<entry>",
// then " <TYPE> <ID>" for a chunk. UTF-8.
std::string FindingPlace(const Finding& finding);
// The chunk alone, "STR# 128", or empty.
std::string FindingChunkText(const Finding& finding);

// One line per finding, "<place>: <severity> [<code>] <message>", then a line counting the
// findings by severity and the IFF files checked.
std::string CheckReportText(const CheckReport& report);

// A JSON array with one object per finding: code, severity, path, entry (null for a loose
// file), chunk ({"type", "id"}, or null) and message.
std::string CheckReportJson(const CheckReport& report);

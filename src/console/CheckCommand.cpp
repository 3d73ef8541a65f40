/*
 * Runs a check and prints its report as text or JSON, keeping progress on the error stream so that
 * the report can be piped.
 */
#include "console/CheckCommand.h"

#include "check/FindingText.h"
#include "check/FolderCheck.h"

int CheckFromCommandLine(const std::string& path, CheckFormat format, std::ostream& out,
                         std::ostream& errors, bool showProgress) {
    CheckProgressCallback progress;
    if (showProgress) {
        progress = [&errors](const CheckProgress& at) {
            // The zero Total of the folder walk prints nothing; 250 files then show at 100, 200
            // and 250.
            if (at.Total != 0 && (at.Done % 100 == 0 || at.Done == at.Total)) {
                errors << "\rChecked " << at.Done << " of " << at.Total << " files"
                       << (at.Done == at.Total ? "\n" : "") << std::flush;
            }
            return true;
        };
    }
    const CheckReport report = CheckPath(path, progress);
    out << (format == CheckFormat::Json ? CheckReportJson(report) : CheckReportText(report));
    return NeedsAttention(report.Findings) ? 1 : 0;
}

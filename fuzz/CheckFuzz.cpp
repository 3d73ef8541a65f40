// The folder check on any file, alone: an IFF file's chunks, or an archive's entries each as
// an IFF file. Every finding must be of the file, name a chunk inside it, and their number
// must stay within the bound a file or an entry may have.

#include "FuzzInput.h"

#include "check/FindingText.h"
#include "check/FolderCheck.h"
#include "iff/Limits.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::WriteInputFile(std::span<const std::uint8_t>(data, size));
    const CheckReport report = CheckPath(path);
    std::size_t withoutEntry = 0;
    for (const Finding& finding : report.Findings) {
        if (finding.Where.Path != path || finding.Message.empty()) {
            fuzz::Fail("a finding of another file, or without a message");
        }
        if (finding.Chunk &&
            (finding.Chunk->Offset < 0 ||
             finding.Chunk->Offset >=
                 std::min<std::int64_t>(finding.Where.Length, static_cast<std::int64_t>(size)))) {
            fuzz::Fail("a finding names a chunk outside its file");
        }
        withoutEntry += finding.Where.Entry.empty() ? 1 : 0;
    }
    // One file's findings and the lines counting what was left out; an archive's own lines.
    if (withoutEntry > MaxCheckFindingsPerFile + AllCheckCodes().size()) {
        fuzz::Fail("more findings than a file may have");
    }
    (void)CheckReportJson(report);
    (void)CheckReportText(report);
    return 0;
}

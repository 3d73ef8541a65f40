/*
 * Holds the fixed name and severity of the check codes in one table and answers questions about
 * them from it. Finding::Level, CodeName and SeverityOf look up a row by the code's number, and
 * NeedsAttention builds on Level.
 */
#include "check/Finding.h"

#include <algorithm>
#include <array>

namespace {

struct CodeRow {
    CheckCode Code;
    std::string_view Name;
    Severity Level;
};

// A house that lacks objects still loads, an archive the game skips does no harm, and an
// override is what the player meant; everything else breaks the file for the game.
constexpr std::array<CodeRow, 9> Codes = {{
    {CheckCode::NotIff, "not-iff", Severity::Error},
    {CheckCode::Damaged, "damaged", Severity::Error},
    {CheckCode::UnknownVersion, "unknown-version", Severity::Warning},
    {CheckCode::OnlineForm, "online-form", Severity::Error},
    {CheckCode::DuplicateGuid, "duplicate-guid", Severity::Error},
    {CheckCode::MissingObject, "missing-object", Severity::Warning},
    {CheckCode::ArchiveInDownloads, "archive-in-downloads", Severity::Warning},
    {CheckCode::Override, "override", Severity::Note},
    {CheckCode::Unreadable, "unreadable", Severity::Error},
}};

// The enum value is the row number, so the rows must keep the order of CheckCode: Override is 7
// and finds the eighth row, a note. A value without a row makes at() throw.
const CodeRow& RowOf(CheckCode code) {
    return Codes.at(static_cast<std::size_t>(code));
}

} // namespace

Severity Finding::Level() const {
    return SeverityOf(Code);
}

std::string_view CodeName(CheckCode code) {
    return RowOf(code).Name;
}

Severity SeverityOf(CheckCode code) {
    return RowOf(code).Level;
}

std::string_view SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Note:
        return "note";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        break;
    }
    return "error";
}

// The list is built from the table on the first call and shared by later ones, so the reference
// stays valid.
const std::vector<CheckCode>& AllCheckCodes() {
    static const std::vector<CheckCode> codes = [] {
        std::vector<CheckCode> all;
        all.reserve(std::size(Codes));
        for (const CodeRow& row : Codes) {
            all.push_back(row.Code);
        }
        return all;
    }();
    return codes;
}

bool NeedsAttention(const std::vector<Finding>& findings) {
    // Relies on Severity rising from Note to Error; an empty list gives false.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.Level() >= Severity::Warning; });
}

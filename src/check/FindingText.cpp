/*
 * Turns a check report into text for people or JSON for programs. Both forms go through the
 * findings in the report's order and convert the stored 8-bit chunk types and entry names to
 * UTF-8, while paths and messages are used as they are. CheckReportText puts each line together
 * from FindingPlace and the code's name and severity, then ends with CheckSummary.
 */
#include "check/FindingText.h"

#include "export/Manifest.h"
#include "iff/Windows1252.h"

#include <array>

std::string FindingChunkText(const Finding& finding) {
    if (!finding.Chunk) {
        return {};
    }
    return Windows1252ToUtf8(finding.Chunk->Type) + " " + std::to_string(finding.Chunk->Id);
}

std::string FindingPlace(const Finding& finding) {
    std::string place = finding.Where.Path;
    if (!finding.Where.Entry.empty()) {
        // Only the entry is converted; an archive at a/b.far with the entry c.iff gives
        // a/b.far/c.iff.
        place += "/" + Windows1252ToUtf8(finding.Where.Entry);
    }
    if (finding.Chunk) {
        place += " " + FindingChunkText(finding);
    }
    return place;
}

std::string CheckSummary(const CheckReport& report) {
    std::array<std::size_t, 3> counts{};
    for (const Finding& finding : report.Findings) {
        // The severity's value is the index, so 0 counts notes, 1 warnings and 2 errors; a further
        // severity would need a larger array, or at() throws.
        ++counts.at(static_cast<std::size_t>(finding.Level()));
    }
    const auto count = [](std::size_t n, const char* one, const char* many) {
        // Only 1 takes the singular, so zero reads as "0 errors".
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return count(counts[2], "error", "errors") + ", " + count(counts[1], "warning", "warnings") +
           ", " + count(counts[0], "note", "notes") + " in " +
           count(report.IffFiles, "IFF file", "IFF files") +
           (report.Cancelled ? "; the check was stopped before its end" : "");
}

std::string CheckReportText(const CheckReport& report) {
    std::string text;
    for (const Finding& finding : report.Findings) {
        text += FindingPlace(finding) + ": " + std::string(SeverityName(finding.Level())) + " [" +
                std::string(CodeName(finding.Code)) + "] " + finding.Message + "\n";
    }
    return text + CheckSummary(report) + "\n";
}

std::string CheckReportJson(const CheckReport& report) {
    std::string json = "[";
    for (std::size_t i = 0; i < report.Findings.size(); ++i) {
        const Finding& finding = report.Findings[i];
        // A loose file gets a bare null, not a quoted string, so that a reader can tell it from a
        // name.
        const std::string entry = finding.Where.Entry.empty()
                                      ? std::string("null")
                                      : JsonString(Windows1252ToUtf8(finding.Where.Entry));
        const std::string chunk =
            finding.Chunk ? "{\"type\": " + JsonString(Windows1252ToUtf8(finding.Chunk->Type)) +
                                ", \"id\": " + std::to_string(finding.Chunk->Id) + "}"
                          : std::string("null");
        // The separator goes before an object, which leaves no comma after the last one. With no
        // findings the result is "[]" on one line.
        json += i == 0 ? "\n" : ",\n";
        json += "  {\"code\": " + JsonString(CodeName(finding.Code));
        json += ", \"severity\": " + JsonString(SeverityName(finding.Level()));
        json += ", \"path\": " + JsonString(finding.Where.Path);
        json += ", \"entry\": " + entry;
        json += ", \"chunk\": " + chunk;
        json += ", \"message\": " + JsonString(finding.Message) + "}";
    }
    return json + (report.Findings.empty() ? "]\n" : "\n]\n");
}

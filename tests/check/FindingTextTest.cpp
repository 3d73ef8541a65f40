/*
 * Checks the two written forms of a check report, JSON for programs and lines of text for people,
 * on the same two findings. These are chosen to need escaping, a change of encoding and null
 * fields.
 */
#include "check/FindingText.h"

#include <gtest/gtest.h>

namespace {

CheckReport TwoFindings() {
    CheckReport report;
    report.IffFiles = 3;
    // An entry name and a chunk type as stored (Windows-1252), and a path that is no UTF-8.
    report.Findings.push_back({CheckCode::Damaged,
                               {"/games/objects.far", 16, 100, "Caf\xE9\\chair.iff"},
                               FoundChunk{"STR#", 128, 64},
                               "the body holds 2 of the 5 strings its count announces"});
    report.Findings.push_back({CheckCode::Override,
                               FileSpan::WholeFile("/games/bad\xFF\"name\".iff"), std::nullopt,
                               "a \"quoted\" word"});
    return report;
}

TEST(FindingText, TheJsonHasOneObjectPerFindingWithNullForWhatIsNotThere) {
    // Byte E9 of the entry becomes C3 A9 in UTF-8, and the FF in the path, invalid as UTF-8,
    // becomes U+FFFD.
    EXPECT_EQ(
        CheckReportJson(TwoFindings()),
        "[\n"
        "  {\"code\": \"damaged\", \"severity\": \"error\", \"path\": \"/games/objects.far\", "
        "\"entry\": \"Caf\xC3\xA9\\\\chair.iff\", \"chunk\": {\"type\": \"STR#\", \"id\": 128}, "
        "\"message\": \"the body holds 2 of the 5 strings its count announces\"},\n"
        "  {\"code\": \"override\", \"severity\": \"note\", "
        "\"path\": \"/games/bad\\ufffd\\\"name\\\".iff\", \"entry\": null, \"chunk\": null, "
        "\"message\": \"a \\\"quoted\\\" word\"}\n"
        "]\n");
    EXPECT_EQ(CheckReportJson({}), "[]\n");
}

TEST(FindingText, TheTextHasALinePerFindingAndTheCounts) {
    // Unlike the JSON, the text keeps the path's FF byte as it is.
    EXPECT_EQ(
        CheckReportText(TwoFindings()),
        "/games/objects.far/Caf\xC3\xA9\\chair.iff STR# 128: error [damaged] the body holds 2 "
        "of the 5 strings its count announces\n"
        "/games/bad\xFF\"name\".iff: note [override] a \"quoted\" word\n"
        "1 error, 0 warnings, 1 note in 3 IFF files\n");
}

} // namespace

/*
 * Writes the text listing of one file to a stream, converting its lines from Windows-1252 to
 * UTF-8, and turns a failed open or an unmatched signature into a message and exit code 1.
 */
#include "viewer/CommandLine.h"

#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"

namespace {

void Print(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out << Windows1252ToUtf8(line) << '\n';
    }
}

} // namespace

int ListFile(const std::string& fileName, std::ostream& out, std::ostream& errors) {
    FileSummary summary;
    try {
        summary = ReadFileSummary(fileName);
    } catch (const FileOpenError& error) {
        errors << error.what() << '\n';
        return 1;
    }
    Print(out, summary.Lines);
    if (!summary.Accepted) {
        // The summary is printed even for a refused file; flushing puts it ahead of the message
        // when both streams share a terminal.
        out.flush();
        errors << fileName << ": not an IFF 2.5 file (the signature does not match)\n";
        return 1;
    }
    const auto table = ReadChunkHeaders(fileName);
    out << "*File*\n";
    for (const auto& chunk : table) {
        out << Windows1252ToUtf8(ResourceListEntry(chunk)) << '\n';
    }
    for (const auto& chunk : table) {
        Print(out, ResourceDetailLines(chunk));
    }
    return 0;
}

#include "console/CommandLine.h"

#include "iff/ChunkTable.h"
#include "iff/PrintableText.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out << PrintableText(line) << '\n';
    }
}

void PrintUtf8Lines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out << line << '\n';
    }
}

bool CheckAccepted(const FileSummary& summary, const std::string& fileName, std::ostream& out,
                   std::ostream& errors) {
    if (summary.Accepted) {
        return true;
    }
    PrintLines(out, summary.Lines);
    out.flush();
    errors << PrintableUtf8(fileName) << ": not an IFF 2.5 file (the signature does not match)\n";
    return false;
}

int ListFile(const std::string& fileName, std::ostream& out, std::ostream& errors) {
    return ListFile(FileSpan::WholeFile(fileName), out, errors);
}

int ListFile(const FileSpan& file, std::ostream& out, std::ostream& errors) {
    FileSummary summary;
    try {
        summary = ReadFileSummary(file);
    } catch (const FileOpenError& error) {
        errors << PrintableUtf8(error.what()) << '\n';
        return 1;
    }
    if (!CheckAccepted(summary, file.Name(), out, errors)) {
        return 1;
    }
    PrintLines(out, summary.Lines);
    const auto table = ReadChunkHeaders(file);
    out << "*File*\n";
    for (const auto& chunk : table) {
        out << PrintableText(ResourceListEntry(chunk)) << '\n';
    }
    for (const auto& chunk : table) {
        PrintLines(out, ResourceDetailLines(chunk));
    }
    return 0;
}

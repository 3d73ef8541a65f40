#include "console/DumpCommand.h"

#include "iff/PrintableText.h"

#include "archive/ArchiveEntry.h"
#include "console/CommandLine.h"
#include "iff/ChunkTable.h"
#include "iff/ChunkTableSource.h"
#include "iff/ChunkType.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"
#include "imageio/BmpFile.h"
#include "kinds/ChunkViewLines.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

using Table = std::vector<CIFFType>;

// What a dump shows: the summary, the name it goes by and the chunks with their bodies.
struct DumpedFile {
    FileSummary Summary;
    std::string Name;
    Table Chunks;
};

DumpedFile ReadLooseFile(const std::string& path) {
    DumpedFile file{ReadFileSummary(path), path, {}};
    if (file.Summary.Accepted) {
        file.Chunks = ReadChunkTable(path);
    }
    return file;
}

// The entry named of the archive at `path`, read as a file of its own. Its summary names the
// entry as stored, as an export's does; messages name the archive too.
DumpedFile ReadEntry(const std::string& path, const std::string& name) {
    const FileSpan entry = FindArchiveEntry(path, name);
    std::string reason;
    auto bytes = entry.Open(&reason);
    if (!bytes) {
        throw FileOpenError(FileOpenErrorText(path, reason));
    }
    DumpedFile file{ReadFileSummary(*bytes, entry.Entry), path + ": " + name, {}};
    if (file.Summary.Accepted) {
        file.Chunks = ReadChunkTable(*bytes);
    }
    return file;
}

} // namespace

bool DumpFilter::Takes(const CIFFType& chunk) const {
    return (!Type || HasChunkType(chunk, UpperCaseType(*Type))) && (!Id || chunk.ResourceId == *Id);
}

int DumpFile(const DumpTarget& target, const DumpFilter& filter, std::ostream& out,
             std::ostream& errors) {
    DumpedFile file;
    try {
        file = target.Entry ? ReadEntry(target.File, *target.Entry) : ReadLooseFile(target.File);
    } catch (const ArchiveFormatError& error) {
        errors << target.File << ": " << error.what() << '\n';
        return 1;
    } catch (const std::runtime_error& error) {
        // Cannot be opened, no such entry, or one that cannot be read; the text names the file.
        errors << error.what() << '\n';
        return 1;
    }
    if (!CheckAccepted(file.Summary, file.Name, out, errors)) {
        return 1;
    }
    const bool taken =
        std::any_of(file.Chunks.begin(), file.Chunks.end(),
                    [&filter](const CIFFType& chunk) { return filter.Takes(chunk); });
    if (filter.Any() && !taken) {
        errors << PrintableUtf8(file.Name) << ": no chunk"
               << (filter.Type ? " of type " + *filter.Type : "")
               << (filter.Id ? " with ID " + std::to_string(*filter.Id) : "") << '\n';
        return 1;
    }
    bool first = true;
    if (!filter.Any()) {
        PrintLines(out, file.Summary.Lines);
        first = false;
    }
    // The second chunks of a dump come from its table, which holds every body.
    ChunkTableSource source(file.Chunks);
    const FieldViewContext context(file.Chunks);
    for (const CIFFType& chunk : file.Chunks) {
        if (!filter.Takes(chunk)) {
            continue;
        }
        // An empty line between one chunk and the next, and after the summary.
        if (!first) {
            out << '\n';
        }
        first = false;
        PrintLines(out, ResourceDetailLines(chunk));
        PrintUtf8Lines(out, ChunkViewLines({source, context, &BmpFile::Size}, chunk));
    }
    return 0;
}

/*
 * Copies byte spans, such as archive entries, out into files of their own. Both public functions
 * open a span through OpenWhole, which refuses one that is cut short, and stream it through
 * CopyFile; they differ in the writer that receives the pieces. ExtractEntries first sorts out the
 * rows it cannot write, plans the paths of the rest together, and then writes them one by one,
 * turning a failure into a report line.
 */
#include "console/Extraction.h"

#include "archive/ExtractionPlan.h"
#include "iff/FileSummary.h"
#include "imageio/AtomicFile.h"

#include "iff/OutputFolder.h"

#include <QIODevice>

#include <memory>
#include <optional>

namespace {

// The piece an entry is copied in: large reads, one small buffer for any size of entry.
constexpr std::size_t CopyPiece = std::size_t{1} << 20;

// The span opened and checked to hold every byte it should.
InputFile OpenWhole(const FileSpan& span) {
    std::string reason;
    auto file = span.Open(&reason);
    if (!file) {
        throw FileOpenError("Cannot open file \"" + span.Name() + "\". " + reason);
    }
    // WholeFileLength marks a span without a stated length, so there is nothing to compare.
    // Otherwise a span of 500 bytes with only 300 present throws here, before the output is
    // touched.
    if (span.Length != FileSpan::WholeFileLength && file->Size() < span.Length) {
        throw FileWriteError(span.Name() + " is cut short: its archive holds " +
                             std::to_string(file->Size()) + " of its " +
                             std::to_string(span.Length) + " bytes");
    }
    return std::move(*file);
}

// Copies the file piece by piece to `put`; false when a read or `put` fails.
bool CopyFile(InputFile& file, const std::function<bool(std::span<const std::uint8_t>)>& put) {
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(CopyPiece);
    // Advances by the bytes received, so a short read resumes where it stopped. An empty file
    // skips the loop and succeeds without calling `put`.
    for (std::int64_t at = 0; at < file.Size();) {
        const std::size_t got = file.ReadAt(at, {buffer.get(), CopyPiece});
        // Zero bytes before the end counts as failure; going on would repeat the same read
        // forever.
        if (got == 0 || !put({buffer.get(), got})) {
            return false;
        }
        at += static_cast<std::int64_t>(got);
    }
    return true;
}

// Writes the span to `relativePath` below the folder: every folder on the way and the file
// itself opened by descriptor, so no link is followed, whenever it appeared.
void ExtractOne(const FileSpan& span, const OutputFolder& folder, const std::string& relativePath) {
    InputFile file = OpenWhole(span);
    const std::size_t slash = relativePath.rfind('/');
    const std::string parents = slash == std::string::npos ? "" : relativePath.substr(0, slash);
    // For "a/b/c.iff" the folder is "a/b" and the file "c.iff". Without a slash, npos + 1 wraps to
    // 0, so the whole path is the file name and the parent is empty.
    folder.MakeFolder(parents).WriteFile(
        std::string_view(relativePath).substr(slash + 1), [&file](FileSink& sink) {
            return CopyFile(
                file, [&sink](std::span<const std::uint8_t> bytes) { return sink.Write(bytes); });
        });
}

} // namespace

void WriteSpanToFile(const FileSpan& span, const QString& fileName) {
    InputFile file = OpenWhole(span);
    const bool written = WriteFileAtomically(fileName, [&file](QIODevice& device) {
        return CopyFile(file, [&device](std::span<const std::uint8_t> bytes) {
            const auto size = static_cast<qint64>(bytes.size());
            // A partial write counts as failure too, which makes the whole copy return false.
            return device.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
        });
    });
    if (!written) {
        throw FileWriteError("Cannot replace " + fileName.toStdString());
    }
}

ExtractionReport ExtractEntries(const ArchiveListing& listing, std::span<const std::size_t> rows,
                                const QString& folder, const ExtractionProgress& progress) {
    ExtractionReport report;
    // Grows in step with `names`, so one index means the same entry in both; the loop below also
    // relies on the plan keeping that order.
    std::vector<std::size_t> written;
    std::vector<StoredEntryName> names;
    for (const std::size_t row : rows) {
        const std::string name = listing.NameText(row);
        if (!listing.InArchive(row)) {
            report.Errors.push_back(name + ": a loose file, not an archive entry");
        } else if (listing.Damaged(row)) {
            report.Errors.push_back(name + ": " + listing.Note(row));
        } else {
            written.push_back(row);
            names.push_back({listing.StoredName(row), row});
        }
    }
    // Optional so that it can be built inside the try and still be used after it. Without a root
    // nothing can be written, so the report returns early, keeping the lines of rows already
    // turned down.
    std::optional<OutputFolder> root;
    try {
        root.emplace(folder.toStdString());
    } catch (const FileWriteError& error) {
        report.Errors.emplace_back(error.what());
        return report;
    }
    const std::vector<ExtractionTarget> targets = PlanExtraction(names);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Asked before the entry is begun, so stopping leaves the entries already written in place
        // and counted.
        if (progress && !progress(i, targets.size())) {
            report.Cancelled = true;
            break;
        }
        const ExtractionTarget& target = targets[i];
        const std::string name = listing.NameText(written[i]);
        try {
            ExtractOne(listing.Span(written[i]), *root, target.RelativePath);
            // Reached only when ExtractOne did not throw, so a failed entry is neither counted nor
            // listed as renamed.
            ++report.Written;
            if (target.Renamed || target.MadeUnique) {
                report.Renamed.push_back(name + " -> " + target.RelativePath);
            }
        } catch (const std::exception& error) {
            report.Errors.push_back(name + ": " + error.what());
        }
    }
    return report;
}

#include "console/Extraction.h"

#include "archive/ExtractionPlan.h"
#include "iff/FileSummary.h"
#include "imageio/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <memory>
#include <stdexcept>

namespace {

// The piece an entry is copied in: large reads, one small buffer for any size of entry.
constexpr std::size_t CopyPiece = std::size_t{1} << 20;

} // namespace

void WriteSpanToFile(const FileSpan& span, const QString& fileName) {
    std::string reason;
    auto file = span.Open(&reason);
    if (!file) {
        throw FileOpenError("Cannot open file \"" + span.Name() + "\". " + reason);
    }
    if (span.Length != FileSpan::WholeFileLength && file->Size() < span.Length) {
        throw FileWriteError(span.Name() + " is cut short: its archive holds " +
                             std::to_string(file->Size()) + " of its " +
                             std::to_string(span.Length) + " bytes");
    }
    const bool written = WriteFileAtomically(fileName, [&file](QIODevice& device) {
        const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(CopyPiece);
        for (std::int64_t at = 0; at < file->Size();) {
            const std::size_t got = file->ReadAt(at, {buffer.get(), CopyPiece});
            const auto size = static_cast<qint64>(got);
            if (got == 0 ||
                device.write(reinterpret_cast<const char*>(buffer.get()), size) != size) {
                return false;
            }
            at += size;
        }
        return true;
    });
    if (!written) {
        throw FileWriteError("Cannot replace " + fileName.toStdString());
    }
}

namespace {

// Makes the folders of `relativePath` below `root`, refusing to go through a link or a file.
void MakeFolders(const QString& root, const QString& relativePath) {
    QString folder = root;
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += QLatin1Char('/') + parts[i];
        const QFileInfo info(folder);
        if (info.isSymLink() || (info.exists() && !info.isDir())) {
            throw FileWriteError(folder.toStdString() + " is not a folder");
        }
        if (!info.exists() && !QDir().mkdir(folder)) {
            throw FileWriteError("Cannot create folder " + folder.toStdString());
        }
    }
}

void ExtractOne(const FileSpan& span, const QString& folder, const std::string& relativePath) {
    const QString path = QString::fromStdString(relativePath);
    MakeFolders(folder, path);
    const QString target = folder + QLatin1Char('/') + path;
    // A link would be written through, to wherever it leads.
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.isDir()) {
        throw FileWriteError(target.toStdString() + " is a link or a folder");
    }
    WriteSpanToFile(span, target);
}

} // namespace

ExtractionReport ExtractEntries(const ArchiveListing& listing, std::span<const std::size_t> rows,
                                const QString& folder, const ExtractionProgress& progress) {
    ExtractionReport report;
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
    const std::vector<ExtractionTarget> targets = PlanExtraction(names);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (progress && !progress(i, targets.size())) {
            report.Cancelled = true;
            break;
        }
        const ExtractionTarget& target = targets[i];
        const std::string name = listing.NameText(written[i]);
        try {
            ExtractOne(listing.Span(written[i]), folder, target.RelativePath);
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

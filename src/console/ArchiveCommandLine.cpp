/*
 * Carries out the list and extract commands for archives and game folders. ListPath first decides
 * what the path is: a plain file goes to ListFile, while an archive or a folder is read into an
 * ArchiveListing and printed by rows or by the named entries. ExtractFromArchive reads the same
 * kind of listing, turns the names into row numbers with ChosenRows and hands these to
 * ExtractEntries. Failures become lines on the error stream and an exit code of 1.
 */
#include "console/ArchiveCommandLine.h"

#include "archive/ArchiveEntry.h"
#include "archive/ArchiveListing.h"
#include "archive/FileKind.h"
#include "console/CommandLine.h"
#include "console/Extraction.h"
#include "iff/FileSummary.h"
#include "iff/PrintableText.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// A line per row: an archive's name, size, offset and note; a folder's name, size, archive
// and note, as the panel's columns.
void PrintRows(const ArchiveListing& listing, std::ostream& out) {
    for (std::size_t row = 0; row < listing.Count(); ++row) {
        out << PrintableUtf8(listing.NameText(row)) << '\t' << listing.Size(row) << '\t';
        if (listing.IsFolder()) {
            out << (listing.InArchive(row) ? PrintableUtf8(listing.ArchiveText(row))
                                           : "(loose file)");
        } else {
            out << listing.Offset(row);
        }
        // The note is the last column and its tab is written only with it, so a row without a note
        // ends after its third column.
        if (const std::string note = listing.Note(row); !note.empty()) {
            out << '\t' << PrintableUtf8(note);
        }
        out << '\n';
    }
}

// The listing of an archive or a folder; nothing, with its line on `errors`, for anything
// else.
std::optional<ArchiveListing> ReadListing(const std::string& path, std::ostream& errors) {
    try {
        return ReadArchiveListing(path);
    } catch (const ArchiveFormatError& error) {
        // The path is put in front here, while the message of a FileOpenError is printed as it
        // comes.
        errors << PrintableUtf8(path + ": " + error.what()) << '\n';
    } catch (const FileOpenError& error) {
        errors << PrintableUtf8(error.what()) << '\n';
    }
    return std::nullopt;
}

// The rows the names ask for, or every archive entry when none are named; nothing, with a
// line on `errors`, when a name is not found.
std::optional<std::vector<std::size_t>> ChosenRows(const ArchiveListing& listing,
                                                   const std::vector<std::string>& names,
                                                   std::ostream& errors) {
    std::vector<std::size_t> rows;
    if (names.empty()) {
        for (std::size_t row = 0; row < listing.Count(); ++row) {
            // Loose files of a folder are left out, since they are in no archive to be extracted
            // from.
            if (listing.InArchive(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    for (const std::string& name : names) {
        const auto row = listing.FindRow(name);
        if (!row) {
            // One unknown name gives up the whole choice, so nothing is extracted for the names
            // before it either.
            errors << PrintableUtf8(listing.Path() + ": no entry named " + name) << '\n';
            return std::nullopt;
        }
        // A name given twice adds its row twice.
        rows.push_back(*row);
    }
    return rows;
}

} // namespace

int ListPath(const std::string& path, const std::vector<std::string>& entries, std::ostream& out,
             std::ostream& errors) {
    std::error_code error;
    // The overload with an error code does not throw. A path that does not exist counts as no
    // folder here and goes on to ReadFileKind, whose FileOpenError gives the message.
    if (entries.empty() && !std::filesystem::is_directory(path, error)) {
        // A file that is no archive lists as an IFF file does, with its own messages.
        FileKind kind = FileKind::Other;
        try {
            kind = ReadFileKind(FileSpan::WholeFile(path));
        } catch (const FileOpenError& failure) {
            errors << PrintableUtf8(failure.what()) << '\n';
            return 1;
        }
        // Both archive kinds go on to the listing below; the rest is left to ListFile, which also
        // words the refusal of a file that is no IFF file.
        if (kind != FileKind::FarArchive && kind != FileKind::Dbpf) {
            return ListFile(path, out, errors);
        }
    }
    const auto listing = ReadListing(path, errors);
    if (!listing) {
        return 1;
    }
    if (entries.empty()) {
        for (const std::string& line : listing->SummaryLines()) {
            out << PrintableUtf8(line) << '\n';
        }
        out << '\n';
        PrintRows(*listing, out);
        return 0;
    }
    int code = 0;
    for (const std::string& name : entries) {
        try {
            // The worst code is kept, so one failed entry makes the result 1 while the entries
            // after it still print.
            code = std::max(code, ListFile(listing->Span(listing->RowNamed(name)), out, errors));
        } catch (const ArchiveEntryError& failure) {
            errors << PrintableUtf8(failure.what()) << '\n';
            code = 1;
        }
    }
    return code;
}

int ExtractFromArchive(const QString& folder, const std::string& archive,
                       const std::vector<std::string>& entries, std::ostream& out,
                       std::ostream& errors) {
    const auto listing = ReadListing(archive, errors);
    if (!listing) {
        return 1;
    }
    const auto rows = ChosenRows(*listing, entries, errors);
    if (!rows) {
        return 1;
    }
    // mkpath also succeeds when the folder exists. It comes after the names are looked up, so a
    // mistyped name leaves no new folder behind.
    if (!QDir().mkpath(folder)) {
        errors << "chunkscope: Cannot create folder " << folder.toStdString() << '\n';
        return 1;
    }
    const ExtractionReport report = ExtractEntries(*listing, *rows, folder);
    out << "Extracted " << report.Written << " of " << rows->size() << " files to "
        << folder.toStdString() << '\n';
    for (const std::string& renamed : report.Renamed) {
        out << "Renamed: " << PrintableUtf8(renamed) << '\n';
    }
    for (const std::string& failure : report.Errors) {
        errors << "chunkscope: " << PrintableUtf8(failure) << '\n';
    }
    // A renamed entry counts as written; only errors change the exit code.
    return report.Errors.empty() ? 0 : 1;
}

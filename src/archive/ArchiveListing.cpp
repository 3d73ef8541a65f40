/*
 * Answers questions about rows from one of two sources, a FAR manifest or a game folder. Each
 * constructor fills just one of the two optionals, and IsFolder() tells the methods which one to
 * dereference. A row is an index into the manifest's Entries or the folder's Files, so it must be
 * below Count(). A lookup by name runs from FindRow through RowNamed, which refuses damaged rows,
 * to Span, which gives the byte range to read.
 */
#include "archive/ArchiveListing.h"

#include "archive/ArchiveEntry.h"
#include "iff/FileSummary.h"
#include "iff/Windows1252.h"

#include <algorithm>
#include <filesystem>

ArchiveListing::ArchiveListing(std::string path, FarManifest manifest)
    : path_(std::move(path)), manifest_(std::move(manifest)) {}

ArchiveListing::ArchiveListing(std::string path, GameFolder files)
    : path_(std::move(path)), folder_(std::move(files)) {}

std::size_t ArchiveListing::Count() const {
    return IsFolder() ? folder_->Files.size() : manifest_->Entries.size();
}

std::string_view ArchiveListing::StoredName(std::size_t row) const {
    return IsFolder() ? folder_->Name(row) : manifest_->Name(manifest_->Entries.at(row));
}

std::string ArchiveListing::NameText(std::size_t row) const {
    // Only names from an archive are Windows-1252. Converting a loose file's name as well would
    // garble it: a UTF-8 é, bytes C3 A9, would come out as Ã©.
    return InArchive(row) ? Windows1252ToUtf8(StoredName(row)) : std::string(StoredName(row));
}

std::int64_t ArchiveListing::Size(std::size_t row) const {
    return IsFolder() ? folder_->Size(row) : manifest_->Entries.at(row).Size;
}

std::int64_t ArchiveListing::Offset(std::size_t row) const {
    return IsFolder() ? folder_->Offset(row) : manifest_->Entries.at(row).Offset;
}

bool ArchiveListing::InArchive(std::size_t row) const {
    // The listing of a single archive has no loose files, so the answer there does not depend on
    // the row.
    return !IsFolder() || folder_->InArchive(row);
}

std::string ArchiveListing::ArchiveText(std::size_t row) const {
    if (!IsFolder() || !InArchive(row)) {
        return {};
    }
    // Works on the text of the two paths without touching the disk: "game/Data/x.far" in a listing
    // of "game" gives "Data/x.far", with '/' on every platform.
    return std::filesystem::path(folder_->Path(row)).lexically_relative(path_).generic_string();
}

bool ArchiveListing::Damaged(std::size_t row) const {
    return IsFolder() ? folder_->Damaged(row) : manifest_->Entries.at(row).Damaged();
}

std::string ArchiveListing::Note(std::size_t row) const {
    if (!IsFolder()) {
        const FarEntry& entry = manifest_->Entries.at(row);
        return entry.Damaged() ? "damaged: " + manifest_->DamageText(entry) : std::string();
    }
    // Damage is tested first, so an entry that is both damaged and overridden shows just the
    // damage. RowNamed puts this text into its exception.
    if (const std::string damage = folder_->Damage(row); !damage.empty()) {
        return "damaged: " + damage;
    }
    if (const auto loose = folder_->OverriddenBy(row)) {
        return "overridden by " + std::string(folder_->Name(*loose));
    }
    return {};
}

FileSpan ArchiveListing::Span(std::size_t row) const {
    if (!IsFolder()) {
        return EntrySpan(path_, *manifest_, manifest_->Entries.at(row));
    }
    // A loose file is the whole of the file that holds it, while an entry is a range of its
    // archive and carries its own name along.
    if (!folder_->InArchive(row)) {
        return FileSpan::WholeFile(folder_->Path(row));
    }
    return {folder_->Path(row), folder_->Offset(row), folder_->Size(row),
            std::string(folder_->Name(row))};
}

// Walks the rows in order and converts each name until one matches, so the cost grows with the row
// count. Among duplicates the first row wins, and RowNamed judges damage by that row alone.
std::optional<std::size_t> ArchiveListing::FindRow(std::string_view name) const {
    for (std::size_t row = 0; row < Count(); ++row) {
        if (EntryNameMatches(NameText(row), name)) {
            return row;
        }
    }
    return std::nullopt;
}

std::size_t ArchiveListing::RowNamed(std::string_view name) const {
    const auto row = FindRow(name);
    if (!row) {
        throw ArchiveEntryError(path_ + ": no entry named " + std::string(name));
    }
    if (Damaged(*row)) {
        throw ArchiveEntryError(path_ + ": " + std::string(name) + ": " + Note(*row));
    }
    return *row;
}

std::vector<std::string> ArchiveListing::SummaryLines() const {
    return IsFolder() ? FolderSummary() : ArchiveSummary();
}

std::vector<std::string> ArchiveListing::ArchiveSummary() const {
    const auto& entries = manifest_->Entries;
    const auto damaged = std::count_if(entries.begin(), entries.end(),
                                       [](const FarEntry& e) { return e.Damaged(); });
    std::vector<std::string> lines = {
        "--Archive--",
        "File Name: " + path_,
        "Size: " + BytesAndKilobytes(manifest_->ArchiveSize),
        "Manifest Offset: " + std::to_string(manifest_->ManifestOffset),
        "Entries: " + std::to_string(entries.size()),
        "Damaged Entries: " + std::to_string(damaged),
    };
    if (!manifest_->Problem.empty()) {
        lines.push_back("Problem: " + manifest_->Problem);
    }
    return lines;
}

std::vector<std::string> ArchiveListing::FolderSummary() const {
    const auto& files = folder_->Files;
    const std::size_t loose = folder_->Loose.size();
    const std::size_t archives = folder_->Archives.size();
    std::size_t overridden = 0;
    std::size_t damaged = 0;
    // One entry can add to both counts, since they are taken independently, although Note would
    // show only its damage. Files holds loose files and archive entries together, which is why the
    // entries below are the difference: 10 rows with 3 loose files make 7.
    for (std::size_t row = 0; row < files.size(); ++row) {
        overridden += folder_->OverriddenBy(row) ? 1U : 0U;
        damaged += folder_->Damaged(row) ? 1U : 0U;
    }
    std::vector<std::string> lines = {
        "--Folder--",
        "Folder: " + path_,
        "IFF Files: " + std::to_string(loose),
        "Archives With Entries: " + std::to_string(archives),
        "Archive Entries: " + std::to_string(files.size() - loose),
        "Overridden Entries: " + std::to_string(overridden),
        "Damaged Entries: " + std::to_string(damaged),
    };
    if (folder_->Cancelled) {
        lines.emplace_back("Listing cancelled: the folder was not read to its end");
    }
    for (const std::string& problem : folder_->Problems) {
        lines.push_back("Problem: " + problem);
    }
    return lines;
}

ArchiveListing ReadArchiveListing(const std::string& path, const FolderProgressCallback& progress) {
    // With an error code is_directory returns false instead of throwing, so a path that is missing
    // or cannot be examined goes on to ReadFarManifest, as a file does.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {path, ListGameFolder(path, progress)};
    }
    return {path, ReadFarManifest(path)};
}

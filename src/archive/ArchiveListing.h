#pragma once

#include "archive/FarArchive.h"
#include "archive/GameFolder.h"
#include "iff/FileSpan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the archive panel and `--list` show of an archive or of a game folder: a row per file,
// each a byte range of a file on disk. Texts are made for a row when it is asked for, so a
// listing of any size costs nothing per row until it is shown.
class ArchiveListing {
public:
    // The entries of the archive at `path`, in manifest order.
    ArchiveListing(std::string path, FarManifest manifest);
    // The IFF files and archive entries found under the folder at `path`.
    ArchiveListing(std::string path, GameFolder files);

    [[nodiscard]] bool IsFolder() const { return folder_.has_value(); }
    // The archive or the folder.
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] std::size_t Count() const;

    // An entry's name as stored (Windows-1252), a loose file's path below the folder as the
    // file system has it.
    [[nodiscard]] std::string_view StoredName(std::size_t row) const;
    // The name as UTF-8 text.
    [[nodiscard]] std::string NameText(std::size_t row) const;
    [[nodiscard]] std::int64_t Size(std::size_t row) const;
    // Where the file's bytes start in the file that holds them.
    [[nodiscard]] std::int64_t Offset(std::size_t row) const;
    [[nodiscard]] bool InArchive(std::size_t row) const;
    // The archive that holds the row's entry, below the folder; empty for a loose file and in
    // the listing of one archive.
    [[nodiscard]] std::string ArchiveText(std::size_t row) const;
    [[nodiscard]] bool Damaged(std::size_t row) const;
    // "damaged: <why it cannot be opened>", or "overridden by <loose file>" for an entry the
    // game reads a loose file in place of; empty when neither.
    [[nodiscard]] std::string Note(std::size_t row) const;
    // The row's bytes, to be read as a file; for a row that is not damaged.
    [[nodiscard]] FileSpan Span(std::size_t row) const;

    // The first row whose name as text is `name`, '/' and '\' counting as the same separator;
    // nothing when none is.
    [[nodiscard]] std::optional<std::size_t> FindRow(std::string_view name) const;
    // The same for a row that can be opened. Throws ArchiveEntryError when there is none or the
    // row is damaged.
    [[nodiscard]] std::size_t RowNamed(std::string_view name) const;

    // What the archive or folder is and holds, as lines of UTF-8 text.
    [[nodiscard]] std::vector<std::string> SummaryLines() const;

private:
    std::vector<std::string> ArchiveSummary() const;
    std::vector<std::string> FolderSummary() const;

    std::string path_;
    std::optional<FarManifest> manifest_;
    std::optional<GameFolder> folder_;
};

// The archive or the folder at `path` as the panel lists it. Throws FileOpenError when it
// cannot be read, ArchiveFormatError when a file is no archive of this game.
ArchiveListing ReadArchiveListing(const std::string& path,
                                  const FolderProgressCallback& progress = nullptr);

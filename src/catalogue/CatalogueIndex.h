#pragma once

#include "catalogue/CatalogueObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct IndexConnection;

// The index cannot be used as it is on disk (it went bad while open, or a statement failed);
// the text says why.
class CatalogueIndexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a file's rows are kept under: where its bytes are and the state of the file on disk
// that holds them (for an archive entry, the archive's size and time).
struct IndexedFile {
    std::string Path;
    // The archive entry's name; empty for a loose file.
    std::string Entry;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    std::uint64_t Size = 0;
    // The modification time in the file clock's ticks.
    std::int64_t Modified = 0;
    std::uint8_t Language = 0;
};

// The index of the catalogue on disk: an SQLite database of the objects of every file read,
// keyed by path, entry and language and stamped with the file's size and time, the small
// icons with them. Several programs may have it open at once (write-ahead log, waits for a
// lock up to a timeout). A database that is damaged, of another program or of another layout
// is set aside as "<path>.set-aside" and a new one made; nothing in it is trusted.
class CatalogueIndex {
public:
    // Opens or makes the database at `path` (its folder is made when missing). Throws
    // CatalogueIndexError when no database can be made there.
    explicit CatalogueIndex(const std::string& path);
    CatalogueIndex(const CatalogueIndex&) = delete;
    CatalogueIndex& operator=(const CatalogueIndex&) = delete;
    ~CatalogueIndex();

    [[nodiscard]] const std::string& Path() const { return path_; }
    // What happened to a database found unusable at opening; empty when none was.
    [[nodiscard]] const std::string& SetAsideReason() const { return setAside_; }

    // The objects kept for the file when its stamp is the one they were read at; nothing
    // when the file has no rows or they are stale. Icons still pending stay pending.
    std::optional<std::vector<CatalogueObject>> Objects(const IndexedFile& file);
    // Replaces the file's rows by these objects, in one transaction.
    void Store(const IndexedFile& file, const std::vector<CatalogueObject>& objects);
    // Keeps the icons (and notes) of the objects of a file stored before whose icons are no
    // longer pending, in one transaction; nothing when the file's rows are stale.
    void StoreIcons(const IndexedFile& file, const std::vector<CatalogueObject>& objects);
    // Drops the rows, in every language, of every file below `root` (the file itself, or a
    // folder's files) that is not among `kept`.
    void DropOthers(const std::string& root, const std::vector<IndexedFile>& kept);

    // Every file the index holds rows of, for tests and the benchmark.
    std::vector<IndexedFile> Files();

private:
    void OpenOrRebuild();
    bool Usable(std::string& reason);
    void MakeTables();
    void SetAside(const std::string& reason);
    // A database found damaged while in use: set aside and made anew.
    void Rebuild(const std::string& reason);
    void Close();

    std::string path_;
    std::unique_ptr<IndexConnection> connection_;
    std::string setAside_;
};

// The key and stamp of a file as it is on disk now; nothing when it cannot be read.
std::optional<IndexedFile> IndexedFileOf(const FileSpan& file, std::uint8_t language);

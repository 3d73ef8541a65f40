#pragma once

#include "iff/ChunkIndex.h"
#include "iff/ChunkSource.h"
#include "iff/FileSpan.h"
#include "iff/InputFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// What tells one state of a file on disk from another.
struct FileStamp {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Modified;
    bool operator==(const FileStamp&) const = default;
};

// The index of one file's chunk headers, kept from one decode to the next while the file's
// size and modification time stay as they were. The file may be a byte range of a file on
// disk (an archive entry); the stamp is then the whole file's.
class FileChunkIndex {
public:
    explicit FileChunkIndex(FileSpan file) : file_(std::move(file)) {}
    explicit FileChunkIndex(const std::string& path) : FileChunkIndex(FileSpan::WholeFile(path)) {}

    [[nodiscard]] const FileSpan& File() const { return file_; }
    // How many passes over the headers have been made (each a full walk of the file).
    [[nodiscard]] int Passes() const { return passes_; }

    // The index of `file` (opened from File()): the kept one while `stamp` matches the one it
    // was built at, else a new pass. Without a stamp, always a new pass.
    const ChunkIndex& Current(ReadableBytes& file, const std::optional<FileStamp>& stamp);
    // Takes an index made from the file as it was at `stamp` (its chunk table, say).
    void Seed(ChunkIndex index, const std::optional<FileStamp>& stamp);
    // A new pass, for when a header read back no longer matches the index.
    const ChunkIndex& Rebuild(ReadableBytes& file, const std::optional<FileStamp>& stamp);

private:
    FileSpan file_;
    ChunkIndex index_;
    std::optional<FileStamp> builtAt_;
    bool built_ = false;
    int passes_ = 0;
};

// The lookups of one decode, served from a file's index. The file is opened once, at the
// first lookup; each distinct chunk's body is read from disk once, at its first lookup. A
// header read back at an indexed offset that no longer matches makes the index new.
class FileLookupSource final : public ChunkSource {
public:
    explicit FileLookupSource(FileChunkIndex& index) : index_(index) {}

    CIFFType Find(const std::string& type, std::int32_t id) override;

private:
    bool Open();
    std::optional<CIFFType> ReadMatching(const ChunkLocation& location, const std::string& type,
                                         std::int32_t id);

    FileChunkIndex& index_;
    std::optional<InputFile> file_;
    std::optional<FileStamp> stamp_;
    bool opened_ = false;
    std::map<std::int64_t, CIFFType> read_;
};

// One file's index and the lookups of a single decode together: what the decoders that take
// a file name look up through.
class FileSource final : public ChunkSource {
public:
    explicit FileSource(FileSpan file) : index_(std::move(file)), lookups_(index_) {}
    explicit FileSource(const std::string& path) : FileSource(FileSpan::WholeFile(path)) {}

    CIFFType Find(const std::string& type, std::int32_t id) override {
        return lookups_.Find(type, id);
    }

private:
    FileChunkIndex index_;
    FileLookupSource lookups_;
};

// The stamp of the file at `path` now; nothing when it cannot be read.
std::optional<FileStamp> StampOf(const std::string& path);

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be written, in the platform's words.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot create file <name>", the platform's text for a file that cannot be made.
std::string CannotCreateFileText(const std::string& fileName);

// Where a file's writer puts its bytes; false once a write has failed.
class FileSink {
public:
    FileSink() = default;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    virtual ~FileSink() = default;

    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

// Fills the sink with a file's bytes; returns whether every byte went out.
using FileContents = std::function<bool(FileSink&)>;

// A folder that files are written into by descriptor, never by path: each sub-folder is opened
// (or made) relative to the folder above it without following a symbolic link, and each file
// is created beside its final name under a temporary one that no other file can have, then
// renamed into place within the same folder. Whatever another process swaps in meanwhile, a
// link in place of a folder or a file, no write lands outside the folder first opened.
// The calls may come from several threads at once.
class OutputFolder {
public:
    // Opens the folder at `path`; a link there is followed, since the user chose the path.
    // Throws FileWriteError when it is no folder or cannot be opened.
    explicit OutputFolder(const std::string& path);
    OutputFolder(OutputFolder&& other) noexcept;
    OutputFolder& operator=(OutputFolder&& other) noexcept;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // The folder's path as shown in messages.
    [[nodiscard]] const std::string& Path() const { return path_; }

    // The sub-folder `relative` (names joined by '/'; empty for this folder itself). Throws
    // FileWriteError when a part is empty, "." or "..", missing, a symbolic link or no folder.
    [[nodiscard]] OutputFolder Folder(std::string_view relative) const;
    // The same, each missing part made.
    [[nodiscard]] OutputFolder MakeFolder(std::string_view relative) const;

    // Writes the file `name` here whole: `contents` fills a new file under a temporary name,
    // which then replaces any file of that name (keeping its permissions), so a failure leaves
    // an earlier file as it was and nothing partial behind. Throws FileWriteError, having
    // written nothing, when `name` is no plain name or is a symbolic link or a folder, with
    // CannotCreateFileText when the file cannot be made, and with "Stream write error" when
    // `contents` or the disk fails.
    void WriteFile(std::string_view name, const FileContents& contents) const;

private:
    OutputFolder(int descriptor, std::string path);
    [[nodiscard]] OutputFolder Walk(std::string_view relative, bool make) const;

    int descriptor_ = -1;
    std::string path_;
};

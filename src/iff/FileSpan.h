#pragma once

#include "iff/InputFile.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// Where a file's bytes are: a whole file on disk, or a byte range of one (an entry of an
// archive), which is read as a file of its own: its offsets count from the range's start and
// nothing outside it is ever read.
struct FileSpan {
    // The file on disk that holds the bytes.
    std::string Path;
    std::int64_t Offset = 0;
    // The whole rest of the file when it is WholeFileLength.
    std::int64_t Length = WholeFileLength;
    // The archive entry the range holds, its name as stored; empty for a loose file.
    std::string Entry;

    static constexpr std::int64_t WholeFileLength = std::numeric_limits<std::int64_t>::max();

    static FileSpan WholeFile(const std::string& path) { return {path, 0, WholeFileLength, {}}; }

    // What the file is called where it is shown: the path, or "<archive path>/<entry name>".
    [[nodiscard]] std::string Name() const { return Entry.empty() ? Path : Path + "/" + Entry; }

    // Opens the range, clipped to the file as it is now; see InputFile::Open.
    [[nodiscard]] std::optional<InputFile> Open(std::string* error = nullptr) const {
        return InputFile::Open(Path, Offset, Length, error);
    }
};

#pragma once

#include "iff/ReadableBytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The reason given for a path that names anything but a regular file (a folder, a device,
// a named pipe), none of which is ever read.
inline constexpr const char* NotRegularFileText = "Not a regular file";

// A regular file, or a byte range of one, opened read-only for one operation. Reads at any
// offset are served from one cached block, so scanning many small headers costs a system call
// per block, not per field. A read that meets the end of the file delivers fewer bytes and is
// no error.
class InputFile final : public ReadableBytes {
public:
    // Opens `path`; on failure returns nothing and, when `error` is given, stores the
    // reason there: the operating system's, or NotRegularFileText. Never waits for a writer.
    static std::optional<InputFile> Open(const std::string& path, std::string* error = nullptr);
    // Opens bytes [offset, offset + length) of `path`, clipped to the file, as a file of their
    // own: Size() is the clipped length and ReadAt counts from `offset`. A negative offset or
    // length opens nothing.
    static std::optional<InputFile> Open(const std::string& path, std::int64_t offset,
                                         std::int64_t length, std::string* error = nullptr);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    [[nodiscard]] std::int64_t Size() const override { return size_; }

    // Copies up to out.size() bytes starting at `offset` of the range; returns how many were
    // read.
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) override;

private:
    InputFile(int descriptor, std::int64_t start, std::int64_t size);
    std::size_t ReadDirect(std::int64_t offset, std::span<std::uint8_t> out) const;

    int descriptor_ = -1;
    // Where the range starts in the file; every offset of the interface counts from here.
    std::int64_t start_ = 0;
    std::int64_t size_ = 0;
    // Allocated on the first cached read and never zero-filled: a lookup opens a file per call.
    std::unique_ptr<std::uint8_t[]> block_;
    std::int64_t blockOffset_ = 0;
    std::size_t blockLength_ = 0;
};

// Whether the program's standard error goes to a terminal, where progress lines are wanted.
bool StandardErrorIsTerminal();

#pragma once

#include "iff/ReadableBytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A file opened read-only for one operation. Reads at any offset are served from one
// cached block, so scanning many small headers costs a system call per block, not per field.
// A read that meets the end of the file delivers fewer bytes and is no error.
class InputFile final : public ReadableBytes {
public:
    // Opens `path`; on failure returns nothing and, when `error` is given, stores the
    // operating system's reason there.
    static std::optional<InputFile> Open(const std::string& path, std::string* error = nullptr);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    [[nodiscard]] std::int64_t Size() const override { return size_; }

    // Copies up to out.size() bytes starting at `offset`; returns how many were read.
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) override;

private:
    InputFile(int descriptor, std::int64_t size);
    std::size_t ReadDirect(std::int64_t offset, std::span<std::uint8_t> out) const;

    int descriptor_ = -1;
    std::int64_t size_ = 0;
    // Allocated on the first cached read and never zero-filled: a lookup opens a file per call.
    std::unique_ptr<std::uint8_t[]> block_;
    std::int64_t blockOffset_ = 0;
    std::size_t blockLength_ = 0;
};

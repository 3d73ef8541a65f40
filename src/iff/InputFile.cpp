#include "iff/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Large enough that a scan over small chunks rarely refills, small enough to stay in cache.
constexpr std::size_t BlockSize = std::size_t{64} * 1024;
} // namespace

std::optional<InputFile> InputFile::Open(const std::string& path, std::string* error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (error != nullptr) {
            *error = std::strerror(errno);
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        if (error != nullptr) {
            *error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : std::strerror(errno);
        }
        ::close(descriptor);
        return std::nullopt;
    }
    return InputFile(descriptor, static_cast<std::int64_t>(info.st_size));
}

InputFile::InputFile(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_),
      block_(std::move(other.block_)), blockOffset_(other.blockOffset_),
      blockLength_(std::exchange(other.blockLength_, 0)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
        block_ = std::move(other.block_);
        blockOffset_ = other.blockOffset_;
        blockLength_ = std::exchange(other.blockLength_, 0);
    }
    return *this;
}

InputFile::~InputFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::size_t InputFile::ReadDirect(std::int64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(descriptor_, out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t InputFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> out) {
    if (offset < 0 || offset >= size_ || out.empty()) {
        return 0;
    }
    if (out.size() >= BlockSize) {
        return ReadDirect(offset, out);
    }
    const bool inBlock =
        offset >= blockOffset_ && offset + static_cast<std::int64_t>(out.size()) <=
                                      blockOffset_ + static_cast<std::int64_t>(blockLength_);
    if (!inBlock) {
        if (!block_) {
            block_ = std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize);
        }
        blockOffset_ = offset;
        blockLength_ = ReadDirect(offset, {block_.get(), BlockSize});
    }
    const auto start = static_cast<std::size_t>(offset - blockOffset_);
    const std::size_t count = std::min(out.size(), blockLength_ - std::min(start, blockLength_));
    std::copy_n(block_.get() + start, count, out.begin());
    return count;
}

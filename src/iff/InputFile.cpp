/*
 * Opens a regular file, or a clipped range of one, and serves reads at any offset within it. Both
 * Open overloads end in one routine that checks the path and hands the descriptor to an InputFile,
 * which closes it. ReadAt sends large requests straight to ReadDirect and answers small ones from
 * a single cached block, which ReadDirect also fills.
 */
#include "iff/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Large enough that a scan over small chunks rarely refills, small enough to stay in cache.
constexpr std::size_t BlockSize = std::size_t{64} * 1024;
} // namespace

std::optional<InputFile> InputFile::Open(const std::string& path, std::string* error) {
    return Open(path, 0, std::numeric_limits<std::int64_t>::max(), error);
}

std::optional<InputFile> InputFile::Open(const std::string& path, std::int64_t offset,
                                         std::int64_t length, std::string* error) {
    const auto fail = [error](const char* reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (offset < 0 || length < 0) {
        return fail(std::strerror(EINVAL));
    }
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return fail(std::strerror(errno));
    }
    struct stat info {};
    // The descriptor is open from here on, so a refusal is only recorded and one close below
    // serves every case. The reason is fetched before that close, which may change errno.
    const char* refusal = nullptr;
    // NOLINTNEXTLINE(bugprone-branch-clone): two calls that fail alike, each with its errno
    if (::fstat(descriptor, &info) != 0) {
        refusal = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        refusal = NotRegularFileText;
    } else if (const int flags = ::fcntl(descriptor, F_GETFL);
               flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        refusal = std::strerror(errno);
    }
    if (refusal != nullptr) {
        ::close(descriptor);
        return fail(refusal);
    }
    // An offset past the end becomes an empty range at the end. For a file of 1000 bytes, offset
    // 900 and length 500 give start 900 and size 100; offset 2000 gives start 1000 and size 0.
    // Adding offset and length instead could overflow for a large length.
    const auto fileSize = static_cast<std::int64_t>(info.st_size);
    const std::int64_t start = std::min(offset, fileSize);
    return InputFile(descriptor, start, std::min(length, fileSize - start));
}

InputFile::InputFile(int descriptor, std::int64_t start, std::int64_t size)
    : descriptor_(descriptor), start_(start), size_(size) {}

// The moved-from object keeps descriptor -1, so only one of the two closes the file, and block
// length 0, since its block is gone.
InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), start_(other.start_), size_(other.size_),
      block_(std::move(other.block_)), blockOffset_(other.blockOffset_),
      blockLength_(std::exchange(other.blockLength_, 0)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        start_ = other.start_;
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
                                    static_cast<off_t>(start_ + offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the file and a negative count an error; both end the loop, and the
        // caller sees only a shorter count.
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
    // Nothing beyond the range is delivered, even when the file goes on.
    out = out.first(
        static_cast<std::size_t>(std::min(static_cast<std::int64_t>(out.size()), size_ - offset)));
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
        // The block starts at the missed offset, so it serves reads going forward. With size
        // 100000, a 16-byte read at 70000 loads 30000 bytes; one at 99990, cut to 10 bytes, is
        // then served from start 29990.
        blockOffset_ = offset;
        const auto blockLength = static_cast<std::size_t>(
            std::min(static_cast<std::int64_t>(BlockSize), size_ - offset));
        blockLength_ = ReadDirect(offset, {block_.get(), blockLength});
    }
    const auto start = static_cast<std::size_t>(offset - blockOffset_);
    // The load may have come up short, so the count is cut to what the block holds; the inner min
    // keeps the unsigned subtraction from wrapping.
    const std::size_t count = std::min(out.size(), blockLength_ - std::min(start, blockLength_));
    std::copy_n(block_.get() + start, count, out.begin());
    return count;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

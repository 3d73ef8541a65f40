/*
 * Writes files through folder descriptors, so each name is resolved inside a folder already held
 * open. Walk descends one part at a time, and OpenPart opens each part from the folder before it.
 * WriteFile checks the target name, fills a TemporaryFile through a DescriptorSink and renames it
 * last, so the final name is untouched until the bytes are on disk. Fail reports errors by
 * throwing, and the destructors on the way out close descriptors and remove the temporary file.
 */
#include "iff/OutputFolder.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The one place that writes files by descriptor: another system needs its own version of this
// file, and nothing else.

namespace {

// Large enough for few system calls, small enough to stay in cache.
constexpr std::size_t SinkBufferSize = std::size_t{64} * 1024;

[[noreturn]] void Fail(const std::string& text) {
    throw FileWriteError(text);
}

std::string Joined(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

// What passes names one entry directly inside the folder. A NUL is refused because c_str() would
// end there, and the system would see a shorter name than the one checked.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string LinkText(const std::string& path) {
    return path + " is a symbolic link; it is not followed";
}

// The entry `name` of the folder as it is, links not followed; nothing when there is none.
bool StatEntry(int folder, const std::string& name, struct stat& info) {
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int OpenSubFolder(int folder, const std::string& name) {
    return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the folder `name` inside `folder`, making it when missing and `make` is set.
int OpenPart(int folder, const std::string& name, const std::string& path, bool make) {
    int descriptor = OpenSubFolder(folder, name);
    if (descriptor < 0 && errno == ENOENT && make) {
        // EEXIST means the entry appeared after the first try; the second open decides whether it
        // is a usable folder.
        if (::mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) {
            Fail("Cannot create folder " + path + ": " + std::strerror(errno));
        }
        descriptor = OpenSubFolder(folder, name);
    }
    if (descriptor >= 0) {
        return descriptor;
    }
    // Saved first, since StatEntry may overwrite errno. The link test comes before the ENOTDIR one
    // because Linux can report a link refused by O_DIRECTORY and O_NOFOLLOW together as ENOTDIR.
    const int reason = errno;
    struct stat info {};
    if (StatEntry(folder, name, info) && S_ISLNK(info.st_mode)) {
        Fail(LinkText(path));
    }
    if (reason == ENOTDIR) {
        Fail(path + " is not a folder");
    }
    Fail("Cannot open folder " + path + ": " + std::strerror(reason));
}

// A name beside the final one that no earlier file has: the process, a count and a random
// number, short enough for any final name's folder.
std::string TemporaryName() {
    // All threads share the count and raise it atomically, while each has its own generator, so
    // concurrent calls need no lock.
    static std::atomic<unsigned> count{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return ".chunkscope-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + "-" +
           std::to_string(random()) + ".part";
}

// Writes to a descriptor through a buffer of its own; remembers the first failure.
class DescriptorSink final : public FileSink {
public:
    explicit DescriptorSink(int descriptor)
        : descriptor_(descriptor),
          buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(SinkBufferSize)) {}

    // A full buffer is flushed only when more bytes arrive, so true can still be followed by a
    // failed write; the caller must Flush at the end to learn of it.
    bool Write(std::span<const std::uint8_t> bytes) override {
        while (!bytes.empty() && ok_) {
            if (used_ == SinkBufferSize) {
                Flush();
            }
            const std::size_t count = std::min(bytes.size(), SinkBufferSize - used_);
            std::memcpy(buffer_.get() + used_, bytes.data(), count);
            used_ += count;
            bytes = bytes.subspan(count);
        }
        return ok_;
    }

    bool Flush() {
        // One write may take only part of the buffer: if 40000 of 65536 bytes go out, the next
        // round writes the other 25536. Zero bytes written counts as a failure, which keeps the
        // loop from spinning.
        for (std::size_t done = 0; ok_ && done < used_;) {
            const ssize_t wrote = ::write(descriptor_, buffer_.get() + done, used_ - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            ok_ = wrote > 0;
            done += ok_ ? static_cast<std::size_t>(wrote) : 0;
        }
        used_ = 0;
        return ok_;
    }

private:
    int descriptor_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

// A file created under a temporary name, removed again unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& finalPath) : folder_(folder) {
        // O_EXCL refuses a name that exists, a link included; only that failure is worth another
        // name, for at most 100 tries.
        for (int attempt = 0; descriptor_ < 0 && attempt < 100; ++attempt) {
            name_ = TemporaryName();
            descriptor_ = ::openat(folder, name_.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST) {
                break;
            }
        }
        if (descriptor_ < 0) {
            Fail(CannotCreateFileText(finalPath));
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Also runs when WriteFile throws after creating the file, which is how an unfinished file
    // gets removed.
    ~TemporaryFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!placed_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    [[nodiscard]] int Descriptor() const { return descriptor_; }

    // Writes every byte out to the disk and closes the file.
    bool Finish() {
        // fsync needs the descriptor still open. It is given up even when close fails, so the
        // destructor cannot close a number that may by then belong to another file.
        const bool synced = ::fsync(descriptor_) == 0;
        const bool closed = ::close(std::exchange(descriptor_, -1)) == 0;
        return synced && closed;
    }

    bool MoveTo(const std::string& name) {
        placed_ = ::renameat(folder_, name_.c_str(), folder_, name.c_str()) == 0;
        return placed_;
    }

private:
    int folder_;
    int descriptor_ = -1;
    std::string name_;
    bool placed_ = false;
};

} // namespace

std::string CannotCreateFileText(const std::string& fileName) {
    return "Cannot create file " + fileName;
}

OutputFolder::OutputFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), path_(path) {
    if (descriptor_ < 0) {
        Fail("Cannot open folder " + path + ": " + std::strerror(errno));
    }
}

OutputFolder::OutputFolder(int descriptor, std::string path)
    : descriptor_(descriptor), path_(std::move(path)) {}

OutputFolder::OutputFolder(OutputFolder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

OutputFolder::~OutputFolder() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

OutputFolder OutputFolder::Folder(std::string_view relative) const {
    return Walk(relative, false);
}

OutputFolder OutputFolder::MakeFolder(std::string_view relative) const {
    return Walk(relative, true);
}

OutputFolder OutputFolder::Walk(std::string_view relative, bool make) const {
    // The walk starts on a duplicate, because each step closes the folder it leaves and this
    // object's own descriptor must stay open. An empty path returns the duplicate.
    OutputFolder folder(::dup(descriptor_), path_);
    if (folder.descriptor_ < 0) {
        Fail("Cannot open folder " + path_ + ": " + std::strerror(errno));
    }
    for (std::size_t start = 0; start < relative.size();) {
        // For "a/b" the slash is at 1, so the part is "a" and start becomes 2. No further slash is
        // found, npos is cut to the size 3, the part is "b", and start 4 ends the loop.
        const std::size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, slash - start);
        if (!IsPlainName(part)) {
            Fail("Not a plain folder name: " + std::string(relative));
        }
        std::string path = Joined(folder.path_, part);
        const int descriptor = OpenPart(folder.descriptor_, std::string(part), path, make);
        folder = OutputFolder(descriptor, std::move(path));
        start = slash + 1;
    }
    return folder;
}

void OutputFolder::WriteFile(std::string_view name, const FileContents& contents) const {
    const std::string path = Joined(path_, name);
    if (!IsPlainName(name)) {
        Fail("Not a plain file name: " + path);
    }
    const std::string finalName(name);
    struct stat existing {};
    const bool replacing = StatEntry(descriptor_, finalName, existing);
    if (replacing && S_ISLNK(existing.st_mode)) {
        Fail(LinkText(path));
    }
    if (replacing && S_ISDIR(existing.st_mode)) {
        Fail(path + " is a folder");
    }
    TemporaryFile file(descriptor_, path);
    // The mode given to openat is reduced by the umask, so the old file's permission bits are set
    // explicitly; the mask drops the file type bits.
    if (replacing && ::fchmod(file.Descriptor(), existing.st_mode & 07777) != 0) {
        Fail(CannotCreateFileText(path));
    }
    DescriptorSink sink(file.Descriptor());
    // The order matters: the contents may leave bytes in the buffer, Flush hands them to the
    // system, and Finish syncs and closes. The first failure skips the rest and the rename.
    if (!contents(sink) || !sink.Flush() || !file.Finish()) {
        Fail("Stream write error");
    }
    // A link or a file that appeared under the name since is replaced, never written through.
    if (!file.MoveTo(finalName)) {
        Fail(CannotCreateFileText(path));
    }
}

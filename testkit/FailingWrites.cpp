/*
 * Makes file writes fail on demand, either on a small tmpfs that can be filled up or through a
 * process-wide cap on file length. Each class sets its condition up in the constructor and undoes
 * it in the destructor, so the failure lasts as long as the object.
 */
#include "testkit/FailingWrites.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testkit {

namespace {
// Room for a few small files and their folder entries, nothing more.
constexpr const char* TmpfsOptions = "size=64k,nr_inodes=64,mode=0755";
} // namespace

FullFileSystem::FullFileSystem() {
    static int counter = 0;
    // The process ID keeps parallel runs apart, the counter several objects within one run.
    path_ = (std::filesystem::temp_directory_path() /
             ("chunkscope-full-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    std::filesystem::create_directory(path_);
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, TmpfsOptions) == 0;
}

FullFileSystem::~FullFileSystem() {
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Check Mounted() first: in a plain folder the writes go on until the underlying file system
// refuses them.
void FullFileSystem::Fill() const {
    const std::string filler = path_ + "/.filler";
    const int descriptor = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create " + filler);
    }
    const std::vector<char> block(4096, 'f');
    // Whole blocks first, then single bytes for whatever a partial block left.
    for (std::size_t size = block.size(); size > 0; size = size > 1 ? size / 2 : 0) {
        while (::write(descriptor, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(descriptor);
}

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG. So this comes
    // before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit changes. The hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
}

// The limit goes back before the handler, so no write meets the lowered limit with the signal
// active. Nested objects must end in reverse order.
FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace testkit

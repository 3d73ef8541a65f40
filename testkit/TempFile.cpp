/*
 * Makes a path from the process ID and a process-wide counter, creating nothing there, and clears
 * it on destruction.
 */
#include "testkit/TempFile.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace testkit {

TempFile::TempFile(const std::string& suffix) {
    static std::atomic<unsigned> counter{0};
    const auto name = "chunkscope-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1)) + suffix;
    path_ = (std::filesystem::temp_directory_path() / name).string();
}

TempFile::~TempFile() {
    // The error_code overload reports a failed removal here instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testkit

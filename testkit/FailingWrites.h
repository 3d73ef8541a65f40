#pragma once

#include <string>
#include <sys/resource.h>

namespace testkit {

// A tiny tmpfs mounted over a fresh folder, to be filled to its last block so that every
// further write there fails for want of space. Mounting needs root: without it (or where the
// system forbids mounts) Mounted() is false and the folder is a plain one. Unmounted and
// removed on destruction.
class FullFileSystem {
public:
    FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    ~FullFileSystem();

    [[nodiscard]] bool Mounted() const { return mounted_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    // Takes every free block; files written before stay as they are.
    void Fill() const;

private:
    std::string path_;
    bool mounted_ = false;
};

// While it lives, this process may not make any file longer than `bytes`: a write past that
// fails (EFBIG) the way a full disk does, for any user. The limit signal is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace testkit

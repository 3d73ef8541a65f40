#pragma once

#include <string>

namespace testkit {

// A unique path in the temporary folder, removed (with anything written there) on destruction.
class TempFile {
public:
    explicit TempFile(const std::string& suffix = ".iff");
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace testkit

#pragma once

// A small hostile file on disk for the readers that take a file name, with the bounds every
// test derives its allowance from.

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <cstdint>

namespace bounds {

// What reading any file costs besides its own bytes: the reader's one cached block of 64 KiB
// and the records, names and texts of a few chunks.
inline constexpr std::int64_t ReadOverhead = 128 * 1024;

class HostileFile {
public:
    explicit HostileFile(const testkit::IffWriter& file) : bytes_(file.Build()) {
        testkit::WriteFile(temp_.Path(), bytes_);
    }

    [[nodiscard]] const std::string& Path() const { return temp_.Path(); }
    [[nodiscard]] std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

private:
    testkit::TempFile temp_;
    testkit::Bytes bytes_;
};

} // namespace bounds

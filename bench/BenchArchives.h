#pragma once

// Archives and a game folder for the archive benchmarks, written into the temporary folder on
// first use and removed when the program ends. The entries' bytes are holes in the files: a
// listing never reads them, and the disk holds only headers and manifests.

#include "testkit/TempFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

struct BenchArchive {
    testkit::TempFile Temp{".far"};
    std::size_t Entries = 0;
    std::uint32_t ManifestOffset = 0;
    std::int64_t Size = 0;

    [[nodiscard]] const std::string& Path() const { return Temp.Path(); }
};

// 20,000 entries of 4 KB to 196 KB with names of a sub-folder or two (about 1 MB of
// manifest) in an archive of about 2 GB.
const BenchArchive& LargeArchive();
inline constexpr std::size_t LargeArchiveEntries = 20'000;

struct BenchFolder {
    testkit::TempFile Temp{""};
    std::size_t Archives = 0;
    std::size_t Entries = 0;
    std::size_t LooseFiles = 0;

    [[nodiscard]] const std::string& Path() const { return Temp.Path(); }
};

// A game's folder: 40 archives of 500 entries each in eight folders, and 2,000 loose IFF files
// of 8 KB to 300 KB in 40 download folders, every tenth named like an archive entry.
const BenchFolder& GameFolderTree();
inline constexpr std::size_t FolderArchives = 40;
inline constexpr std::size_t FolderEntriesPerArchive = 500;
inline constexpr std::size_t FolderLooseFiles = 2'000;

} // namespace bench

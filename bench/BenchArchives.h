#pragma once

// Archives and a game folder for the archive benchmarks, written into the temporary folder on
// first use and removed when the program ends. The entries' bytes are holes in the files: a
// listing never reads them, and the disk holds only headers and manifests.

#include "iff/FileSpan.h"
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

// Reads from `offset` to the end of the open file in 64 KiB reads through one small reused
// block, copied on into `buffer` when one is given; returns the bytes read.
std::int64_t ReadToEnd(int descriptor, std::int64_t offset, std::uint8_t* buffer = nullptr);

std::uint32_t LittleEndian32(const std::uint8_t* bytes);

// The floor of listing an archive: its header, then its manifest's bytes once, in 64 KiB
// reads copied on into `buffer` (of the manifest's size) when one is given; returns the bytes
// of the manifest read.
std::int64_t ReadManifestBytes(const BenchArchive& archive, std::uint8_t* buffer);

struct BenchArchiveEntry {
    BenchArchive Archive;
    // The last entry, "objects/large.iff": the bytes of LookupFile (a 17 MB IFF file of
    // 20,000 chunks), which is the same file extracted.
    FileSpan Entry;
};

// The archive of LargeArchive with one more entry at its end, just below 2 GB: the only one
// whose bytes are on disk.
const BenchArchiveEntry& LargeArchiveWithEntry();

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

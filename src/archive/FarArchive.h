#pragma once

#include "archive/FileKind.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class InputFile;

// The file is not an archive of this game; the text says in one line what it is instead.
class ArchiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The header: signature, version, manifest offset.
inline constexpr std::int64_t FarHeaderSize = 16;

// One file inside an archive, as the manifest describes it.
struct FarEntry {
    // The name's bytes as stored (Windows-1252); sub-folders are separated by '/' or '\'.
    std::string Name;
    std::uint32_t Size = 0;
    // Where the entry's bytes start, from the start of the archive.
    std::uint32_t Offset = 0;
    // Why the entry cannot be opened; empty when it can.
    std::string Damage;

    [[nodiscard]] bool Damaged() const { return !Damage.empty(); }
};

struct FarManifest {
    std::int64_t ArchiveSize = 0;
    std::uint32_t ManifestOffset = 0;
    // The number of entries the manifest claims.
    std::uint32_t DeclaredCount = 0;
    // Every entry read, in manifest order, damaged ones included.
    std::vector<FarEntry> Entries;
    // What is wrong with the manifest as a whole (it holds fewer entries than it claims);
    // empty when nothing is.
    std::string Problem;
};

// Reads the header and the manifest, never the entries' bytes. Throws FileOpenError when the
// file cannot be opened, ArchiveFormatError when it is no archive of this game (another
// version or variant, another game's package, no archive at all) or its manifest lies
// outside it. Damage to single entries is reported in the entries.
FarManifest ReadFarManifest(const std::string& path);
FarManifest ReadFarManifest(InputFile& archive);

// What the entry holds, from one read of its first bytes; a damaged entry holds nothing.
FileKind ReadEntryKind(InputFile& archive, const FarEntry& entry);

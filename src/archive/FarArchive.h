#pragma once

#include "archive/FileKind.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The file is not an archive of this game; the text says in one line what it is instead.
class ArchiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The header: signature, version, manifest offset.
inline constexpr std::int64_t FarHeaderSize = 16;

// Why an entry cannot be opened.
enum class FarDamage : std::uint8_t {
    None,
    SizesDiffer, // the two size fields differ
    DataPastEnd, // offset + size lies past the end of the archive
    NameTooLong, // the name is longer than a name may be; the name kept is cut
    NamePastEnd, // the name runs past the end of the archive; nothing after it can be found
};

// One file inside an archive, as the manifest describes it.
struct FarEntry {
    // Where the name's bytes start in FarManifest::Bytes, and how many were kept.
    std::uint32_t NameStart = 0;
    std::uint32_t NameLength = 0;
    std::uint32_t Size = 0;
    // Where the entry's bytes start, from the start of the archive.
    std::uint32_t Offset = 0;
    FarDamage Damage = FarDamage::None;
    // The field the damage is about: the second size, or the name length as stored.
    std::uint32_t DamagedField = 0;

    [[nodiscard]] bool Damaged() const { return Damage != FarDamage::None; }
};

struct FarManifest {
    std::int64_t ArchiveSize = 0;
    std::uint32_t ManifestOffset = 0;
    // The number of entries the manifest claims.
    std::uint32_t DeclaredCount = 0;
    // Every entry read, in manifest order, damaged ones included.
    std::vector<FarEntry> Entries;
    // The manifest's bytes as read, which hold the names as stored (Windows-1252), sub-folders
    // separated by '/' or '\'; of a name too long to keep only the start is here.
    std::string Bytes;
    // What is wrong with the manifest as a whole (it holds fewer entries than it claims);
    // empty when nothing is.
    std::string Problem;

    [[nodiscard]] std::string_view Name(const FarEntry& entry) const;
    // Why the entry cannot be opened, in words; empty when it can.
    [[nodiscard]] std::string DamageText(const FarEntry& entry) const;
};

// Reads the header and the manifest, never the entries' bytes. Throws FileOpenError when the
// file cannot be opened, ArchiveFormatError when it is no archive of this game (another
// version or variant, another game's package, no archive at all) or its manifest lies
// outside it. Damage to single entries is reported in the entries.
FarManifest ReadFarManifest(const std::string& path);
FarManifest ReadFarManifest(ReadableBytes& archive);

// What the entry holds, from one read of its first bytes; a damaged entry holds nothing.
FileKind ReadEntryKind(ReadableBytes& archive, const FarEntry& entry);

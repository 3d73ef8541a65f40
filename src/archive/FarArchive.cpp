#include "archive/FarArchive.h"

#include "iff/ByteReader.h"
#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr std::uint32_t SupportedVersion = 1;

// Manifest bytes are read in pieces of this size (less at the end of the archive), into a
// buffer taken for up to BytesReserved bytes at once (never more than the archive has after
// the manifest's start), so the manifests of the game's largest archives never move.
constexpr std::int64_t ReadPiece = std::int64_t{256} * 1024;
constexpr std::int64_t BytesReserved = std::int64_t{4} * 1024 * 1024;

// Every name kept starts within 32 bits: the bytes kept are at most the count, every entry's
// fields and longest name kept, and one piece read ahead.
static_assert(MaxArchiveEntries * (16 + MaxArchiveNameLength) + ReadPiece <= std::int64_t{1} << 32);

std::string SizeText(std::int64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void ThrowNotAnArchive(FileKind kind) {
    switch (kind) {
    case FileKind::Dbpf:
        throw ArchiveFormatError("This is a DBPF package, not a file of this game");
    case FileKind::Iff:
        throw ArchiveFormatError("This is an IFF file, not a FAR archive");
    default:
        throw ArchiveFormatError("This is not a FAR archive: it does not begin with \"" +
                                 std::string(FarSignature) + "\"");
    }
}

// Checks the header and returns the manifest offset.
std::uint32_t ReadHeader(ReadableBytes& archive) {
    // Enough bytes to tell any kind of file, the header among them.
    std::array<std::uint8_t, std::max<std::size_t>(FileKindBytes, FarHeaderSize)> header{};
    const std::size_t got = archive.ReadAt(0, header);
    const FileKind kind = FileKindOf(std::span(header).first(got));
    if (kind != FileKind::FarArchive) {
        ThrowNotAnArchive(kind);
    }
    if (got < FarHeaderSize) {
        throw ArchiveFormatError("The FAR archive's header is cut short (" +
                                 SizeText(static_cast<std::int64_t>(got)) + ")");
    }
    ByteReader fields{std::span(header).subspan(FarSignature.size(), 8)};
    const std::uint32_t version = fields.U32LE();
    if (version != SupportedVersion) {
        throw ArchiveFormatError("FAR archive version " + std::to_string(version) +
                                 " is not supported");
    }
    const std::uint32_t manifestOffset = fields.U32LE();
    if (manifestOffset < FarHeaderSize) {
        throw ArchiveFormatError("The FAR archive's manifest (offset " +
                                 std::to_string(manifestOffset) + ") lies inside its header");
    }
    // The manifest starts with its 4-byte entry count.
    if (std::int64_t{manifestOffset} + 4 > archive.Size()) {
        throw ArchiveFormatError("The FAR archive's manifest (offset " +
                                 std::to_string(manifestOffset) + ") lies outside the archive (" +
                                 SizeText(archive.Size()) + ")");
    }
    return manifestOffset;
}

// The manifest's bytes from a position on, kept as they are read so that names are shown
// from them, except the rest of a name too long to keep, which is dropped (or skipped unread).
class ManifestBytes {
public:
    ManifestBytes(ReadableBytes& archive, std::int64_t start, std::string& kept)
        : archive_(archive), archiveSize_(archive.Size()), kept_(kept), next_(start) {
        kept_.clear();
        kept_.reserve(static_cast<std::size_t>(std::min(BytesReserved, archiveSize_ - start)));
    }

    [[nodiscard]] std::int64_t ArchiveSize() const { return archiveSize_; }
    // The bytes after the read position, to the end of the archive.
    [[nodiscard]] std::int64_t BytesLeft() const {
        return ArchiveSize() - FilePositionOf(position_);
    }

    // The next `count` bytes, fewer where the archive ends.
    std::span<const std::uint8_t> Peek(std::size_t count) {
        if (Loaded() < count) {
            Load(count - Loaded());
        }
        return {data_ + position_, std::min(count, Loaded())};
    }

    void Advance(std::size_t count) { position_ += std::min(count, Loaded()); }

    // Moves past a name of `length` bytes whose first `keep` bytes are loaded and kept, the
    // rest dropped; returns where the kept bytes start.
    std::size_t TakeName(std::int64_t length, std::size_t keep) {
        const std::size_t start = position_;
        if (length == static_cast<std::int64_t>(keep)) {
            position_ += keep;
            return start;
        }
        next_ = FilePositionOf(start) + length;
        Resize(start + keep);
        position_ = size_;
        return start;
    }

private:
    [[nodiscard]] std::size_t Loaded() const { return size_ - position_; }
    [[nodiscard]] std::int64_t FilePositionOf(std::size_t index) const {
        return next_ - static_cast<std::int64_t>(size_ - index);
    }

    void Resize(std::size_t size) {
        kept_.resize(size);
        data_ = reinterpret_cast<std::uint8_t*>(kept_.data());
        size_ = size;
    }

    void Load(std::size_t wanted) {
        const std::int64_t piece = std::max(static_cast<std::int64_t>(wanted), ReadPiece);
        const auto count = static_cast<std::size_t>(std::min(ArchiveSize() - next_, piece));
        const std::size_t old = size_;
        Resize(old + count);
        const std::size_t got = archive_.ReadAt(next_, {data_ + old, count});
        Resize(old + got);
        next_ += static_cast<std::int64_t>(got);
    }

    ReadableBytes& archive_;
    std::int64_t archiveSize_;
    std::string& kept_;
    // The bytes kept so far, as kept_ holds them.
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    // Where the byte after the last one kept lies in the archive.
    std::int64_t next_;
    // The read position among the bytes kept.
    std::size_t position_ = 0;
};

FarDamage DataDamage(const FarEntry& entry, std::uint32_t secondSize, std::int64_t archiveSize) {
    if (secondSize != entry.Size) {
        return FarDamage::SizesDiffer;
    }
    if (std::int64_t{entry.Offset} + std::int64_t{entry.Size} > archiveSize) {
        return FarDamage::DataPastEnd;
    }
    return FarDamage::None;
}

// The little-endian fields at `at` of fields already checked to hold them.
std::uint32_t U16At(std::span<const std::uint8_t> fields, std::size_t at) {
    return static_cast<std::uint32_t>(fields[at] | fields[at + 1] << 8U);
}
std::uint32_t U32At(std::span<const std::uint8_t> fields, std::size_t at) {
    return U16At(fields, at) | U16At(fields, at + 2) << 16U;
}

// Reads the entry at the read position into `entry`; false when its fields are cut short. The
// name length is NameLengthWidth bytes wide: 4 in this game's archives, 2 in a later game's
// variant.
template <std::size_t NameLengthWidth> bool NextEntry(ManifestBytes& bytes, FarEntry& entry) {
    constexpr std::size_t FieldBytes = 12 + NameLengthWidth;
    const auto fields = bytes.Peek(FieldBytes);
    if (fields.size() < FieldBytes) {
        return false;
    }
    entry.Size = U32At(fields, 0);
    const std::uint32_t secondSize = U32At(fields, 4);
    entry.Offset = U32At(fields, 8);
    const std::uint32_t nameLength = NameLengthWidth == 4 ? U32At(fields, 12) : U16At(fields, 12);
    bytes.Advance(FieldBytes);

    const std::int64_t present = bytes.BytesLeft();
    const std::int64_t keep =
        std::min(std::min(std::int64_t{nameLength}, present), MaxArchiveNameLength);
    entry.NameLength =
        static_cast<std::uint32_t>(bytes.Peek(static_cast<std::size_t>(keep)).size());
    entry.NameStart = static_cast<std::uint32_t>(bytes.TakeName(nameLength, entry.NameLength));

    entry.DamagedField = nameLength;
    if (nameLength > present) {
        entry.Damage = FarDamage::NamePastEnd;
    } else if (nameLength > MaxArchiveNameLength) {
        entry.Damage = FarDamage::NameTooLong;
    } else {
        entry.Damage = DataDamage(entry, secondSize, bytes.ArchiveSize());
        entry.DamagedField = entry.Damage == FarDamage::SizesDiffer ? secondSize : 0;
    }
    return true;
}

// Whether the manifest reads as a later game's variant without a flaw: every entry it
// claims, none damaged, and nothing after the last one.
bool ReadsAsTwoByteVariant(ReadableBytes& archive, const FarManifest& manifest) {
    const std::int64_t start = std::int64_t{manifest.ManifestOffset} + 4;
    const std::int64_t count = manifest.DeclaredCount;
    if (count > MaxArchiveEntries || count * 14 > archive.Size() - start) {
        return false;
    }
    std::string kept;
    ManifestBytes bytes(archive, start, kept);
    FarEntry entry;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!NextEntry<2>(bytes, entry) || entry.Damaged()) {
            return false;
        }
    }
    return bytes.BytesLeft() == 0;
}

bool ReadWithoutFlaw(const FarManifest& manifest) {
    return manifest.Problem.empty() &&
           std::none_of(manifest.Entries.begin(), manifest.Entries.end(),
                        [](const FarEntry& entry) { return entry.Damaged(); });
}

std::string CountProblem(std::int64_t declared, std::int64_t read) {
    if (read == declared) {
        return {};
    }
    if (declared > MaxArchiveEntries && read == MaxArchiveEntries) {
        return "The manifest claims " + std::to_string(declared) + " entries; only the first " +
               std::to_string(MaxArchiveEntries) + " are read";
    }
    return "The manifest holds only " + std::to_string(read) + " of the " +
           std::to_string(declared) + " entries it claims";
}

} // namespace

std::string_view FarManifest::Name(const FarEntry& entry) const {
    return std::string_view(Bytes).substr(entry.NameStart, entry.NameLength);
}

std::string FarManifest::DamageText(const FarEntry& entry) const {
    switch (entry.Damage) {
    case FarDamage::None:
        return {};
    case FarDamage::SizesDiffer:
        return "its two sizes differ (" + std::to_string(entry.Size) + " and " +
               std::to_string(entry.DamagedField) + ")";
    case FarDamage::DataPastEnd:
        return "its " + SizeText(entry.Size) + " at offset " + std::to_string(entry.Offset) +
               " run past the end of the archive (" + SizeText(ArchiveSize) + ")";
    case FarDamage::NameTooLong:
        return "its name of " + SizeText(entry.DamagedField) + " is longer than the " +
               SizeText(MaxArchiveNameLength) + " a name may have";
    case FarDamage::NamePastEnd:
        return "its name of " + SizeText(entry.DamagedField) + " runs past the end of the archive";
    }
    return {};
}

FarManifest ReadFarManifest(const std::string& path) {
    std::string reason;
    auto archive = InputFile::Open(path, &reason);
    if (!archive) {
        throw FileOpenError(FileOpenErrorText(path, reason));
    }
    return ReadFarManifest(*archive);
}

FarManifest ReadFarManifest(ReadableBytes& archive) {
    FarManifest manifest;
    manifest.ArchiveSize = archive.Size();
    manifest.ManifestOffset = ReadHeader(archive);
    ManifestBytes bytes(archive, manifest.ManifestOffset, manifest.Bytes);
    manifest.DeclaredCount = U32At(bytes.Peek(4), 0);
    bytes.Advance(4);

    // Reserve no more records than the limit allows and the manifest's bytes could describe.
    const std::int64_t wanted = std::min<std::int64_t>(manifest.DeclaredCount, MaxArchiveEntries);
    manifest.Entries.reserve(static_cast<std::size_t>(std::min(wanted, bytes.BytesLeft() / 16)));
    while (static_cast<std::int64_t>(manifest.Entries.size()) < wanted) {
        FarEntry& entry = manifest.Entries.emplace_back();
        if (!NextEntry<4>(bytes, entry)) {
            manifest.Entries.pop_back();
            break;
        }
        if (entry.Damage == FarDamage::NamePastEnd) {
            break;
        }
    }
    manifest.Problem =
        CountProblem(manifest.DeclaredCount, static_cast<std::int64_t>(manifest.Entries.size()));

    if (!ReadWithoutFlaw(manifest) && ReadsAsTwoByteVariant(archive, manifest)) {
        throw ArchiveFormatError("This FAR archive has 2-byte name lengths, the variant of a "
                                 "later game; it is not supported");
    }
    return manifest;
}

FileKind ReadEntryKind(ReadableBytes& archive, const FarEntry& entry) {
    if (entry.Damaged()) {
        return FileKind::Other;
    }
    return ReadFileKind(archive, entry.Offset, entry.Size);
}

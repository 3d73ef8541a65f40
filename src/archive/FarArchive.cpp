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

// The manifest is read through a window this large (or as large as the bytes after its
// start, when fewer): large enough for an entry with the longest name kept and for reads
// that fill many entries at once.
constexpr std::int64_t WindowSize = 256 * 1024;
static_assert(WindowSize >= 16 + MaxArchiveNameLength);

// Every name kept starts within 32 bits.
static_assert(MaxArchiveEntries * MaxArchiveNameLength <= std::int64_t{1} << 32);

// The names of a manifest up to this size are kept without the buffer growing.
constexpr std::int64_t NamesReserved = 4 * 1024 * 1024;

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
std::uint32_t ReadHeader(InputFile& archive) {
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

// The manifest's bytes from a position on, read through a window that slides along them, so
// a name too long to keep is skipped, never held.
class ManifestWindow {
public:
    ManifestWindow(InputFile& archive, std::int64_t start)
        : archive_(archive),
          size_(static_cast<std::size_t>(std::min(WindowSize, archive.Size() - start))),
          bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(size_)), windowStart_(start) {}

    [[nodiscard]] std::int64_t Position() const {
        return windowStart_ + static_cast<std::int64_t>(begin_);
    }
    [[nodiscard]] std::int64_t ArchiveSize() const { return archive_.Size(); }
    [[nodiscard]] std::int64_t BytesLeft() const { return ArchiveSize() - Position(); }

    // The next `count` bytes (at most the window's size), fewer where the archive ends.
    std::span<const std::uint8_t> Peek(std::size_t count) {
        if (end_ - begin_ < count) {
            Refill();
        }
        return Bytes().subspan(begin_, std::min(count, end_ - begin_));
    }

    void Advance(std::int64_t count) {
        if (count <= static_cast<std::int64_t>(end_ - begin_)) {
            begin_ += static_cast<std::size_t>(count);
            return;
        }
        windowStart_ = Position() + count;
        begin_ = end_ = 0;
    }

private:
    [[nodiscard]] std::span<std::uint8_t> Bytes() const { return {bytes_.get(), size_}; }

    void Refill() {
        const auto bytes = Bytes();
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(begin_),
                  bytes.begin() + static_cast<std::ptrdiff_t>(end_), bytes.begin());
        windowStart_ += static_cast<std::int64_t>(begin_);
        end_ -= begin_;
        begin_ = 0;
        end_ +=
            archive_.ReadAt(windowStart_ + static_cast<std::int64_t>(end_), bytes.subspan(end_));
    }

    InputFile& archive_;
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> bytes_;
    // Where bytes_[0] lies in the archive.
    std::int64_t windowStart_;
    // The read position and the end of the bytes read, in bytes_.
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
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

// Reads the entry at the window's position into `entry`, its name appended to `names` when
// given; false when its fields are cut short. The name length is NameLengthWidth bytes wide:
// 4 in this game's archives, 2 in a later game's variant.
template <std::size_t NameLengthWidth>
bool NextEntry(ManifestWindow& window, std::string* names, FarEntry& entry) {
    constexpr std::size_t FieldBytes = 12 + NameLengthWidth;
    const auto fields = window.Peek(FieldBytes);
    if (fields.size() < FieldBytes) {
        return false;
    }
    entry.Size = U32At(fields, 0);
    const std::uint32_t secondSize = U32At(fields, 4);
    entry.Offset = U32At(fields, 8);
    const std::uint32_t nameLength = NameLengthWidth == 4 ? U32At(fields, 12) : U16At(fields, 12);
    window.Advance(FieldBytes);

    const std::int64_t present = window.BytesLeft();
    const std::int64_t kept =
        std::min(std::min(std::int64_t{nameLength}, present), MaxArchiveNameLength);
    const auto name = window.Peek(static_cast<std::size_t>(kept));
    if (names != nullptr) {
        entry.NameStart = static_cast<std::uint32_t>(names->size());
        entry.NameLength = static_cast<std::uint32_t>(name.size());
        names->append(reinterpret_cast<const char*>(name.data()), name.size());
    }
    window.Advance(nameLength);

    entry.DamagedField = nameLength;
    if (nameLength > present) {
        entry.Damage = FarDamage::NamePastEnd;
    } else if (nameLength > MaxArchiveNameLength) {
        entry.Damage = FarDamage::NameTooLong;
    } else {
        entry.Damage = DataDamage(entry, secondSize, window.ArchiveSize());
        entry.DamagedField = entry.Damage == FarDamage::SizesDiffer ? secondSize : 0;
    }
    return true;
}

// Whether the manifest reads as a later game's variant without a flaw: every entry it
// claims, none damaged, and nothing after the last one.
bool ReadsAsTwoByteVariant(InputFile& archive, const FarManifest& manifest) {
    const std::int64_t start = std::int64_t{manifest.ManifestOffset} + 4;
    const std::int64_t count = manifest.DeclaredCount;
    if (count > MaxArchiveEntries || count * 14 > archive.Size() - start) {
        return false;
    }
    ManifestWindow window(archive, start);
    FarEntry entry;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!NextEntry<2>(window, nullptr, entry) || entry.Damaged()) {
            return false;
        }
    }
    return window.BytesLeft() == 0;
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
    return std::string_view(Names).substr(entry.NameStart, entry.NameLength);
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
        throw FileOpenError("Cannot open file \"" + path + "\". " + reason);
    }
    return ReadFarManifest(*archive);
}

FarManifest ReadFarManifest(InputFile& archive) {
    FarManifest manifest;
    manifest.ArchiveSize = archive.Size();
    manifest.ManifestOffset = ReadHeader(archive);
    ManifestWindow window(archive, manifest.ManifestOffset);
    manifest.DeclaredCount = ByteReader(window.Peek(4)).U32LE();
    window.Advance(4);

    // Reserve no more records than the limit allows and the manifest's bytes could describe.
    const std::int64_t wanted = std::min<std::int64_t>(manifest.DeclaredCount, MaxArchiveEntries);
    const std::int64_t records = std::min(wanted, window.BytesLeft() / 16);
    manifest.Entries.reserve(static_cast<std::size_t>(records));
    manifest.Names.reserve(
        static_cast<std::size_t>(std::min(window.BytesLeft() - 16 * records, NamesReserved)));
    while (static_cast<std::int64_t>(manifest.Entries.size()) < wanted) {
        FarEntry& entry = manifest.Entries.emplace_back();
        if (!NextEntry<4>(window, &manifest.Names, entry)) {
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

FileKind ReadEntryKind(InputFile& archive, const FarEntry& entry) {
    if (entry.Damaged()) {
        return FileKind::Other;
    }
    return ReadFileKind(archive, entry.Offset, entry.Size);
}

#include "archive/FarArchive.h"

#include "iff/ByteReader.h"
#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr std::uint32_t SupportedVersion = 1;

// The fields before an entry's name: size, second size, offset, then the name length, 4
// bytes wide in this game's archives and 2 in a later game's variant.
constexpr std::int64_t EntryFieldsBefore(std::size_t nameLengthWidth) {
    return 12 + static_cast<std::int64_t>(nameLengthWidth);
}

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

// Why an entry whose fields were all read cannot be opened; empty when it can.
std::string DataDamage(const FarEntry& entry, std::uint32_t secondSize, std::int64_t archiveSize) {
    if (secondSize != entry.Size) {
        return "its two sizes differ (" + std::to_string(entry.Size) + " and " +
               std::to_string(secondSize) + ")";
    }
    if (std::int64_t{entry.Offset} + std::int64_t{entry.Size} > archiveSize) {
        return "its " + SizeText(entry.Size) + " at offset " + std::to_string(entry.Offset) +
               " run past the end of the archive (" + SizeText(archiveSize) + ")";
    }
    return {};
}

struct WalkEnd {
    std::int64_t EntriesRead = 0;
    std::int64_t Position = 0;
};

// Reads up to `count` entries from `position` on, handing each to `take` until it returns
// false. Stops early where the bytes end: an entry whose name the archive cannot hold is
// handed over damaged and ends the walk, since nothing after it can be found.
WalkEnd WalkEntries(InputFile& archive, std::int64_t position, std::int64_t count,
                    std::size_t nameLengthWidth, const std::function<bool(FarEntry&&)>& take) {
    const std::int64_t fieldBytes = EntryFieldsBefore(nameLengthWidth);
    std::array<std::uint8_t, 16> fields{};
    const auto fieldSpan = std::span(fields).first(static_cast<std::size_t>(fieldBytes));
    WalkEnd end{0, position};
    while (end.EntriesRead < count && archive.ReadAt(end.Position, fieldSpan) == fieldSpan.size()) {
        ByteReader reader(fieldSpan);
        FarEntry entry;
        entry.Size = reader.U32LE();
        const std::uint32_t secondSize = reader.U32LE();
        entry.Offset = reader.U32LE();
        const std::int64_t nameLength = nameLengthWidth == 4 ? reader.U32LE() : reader.U16LE();
        const std::int64_t namePosition = end.Position + fieldBytes;
        const std::int64_t present = archive.Size() - namePosition;
        const std::int64_t kept = std::min({nameLength, present, MaxArchiveNameLength});
        entry.Name.resize(static_cast<std::size_t>(kept));
        archive.ReadAt(namePosition,
                       {reinterpret_cast<std::uint8_t*>(entry.Name.data()), entry.Name.size()});
        if (nameLength > present) {
            entry.Damage =
                "its name of " + SizeText(nameLength) + " runs past the end of the archive";
        } else if (nameLength > MaxArchiveNameLength) {
            entry.Damage = "its name of " + SizeText(nameLength) + " is longer than the " +
                           SizeText(MaxArchiveNameLength) + " a name may have";
        } else {
            entry.Damage = DataDamage(entry, secondSize, archive.Size());
        }
        ++end.EntriesRead;
        end.Position = namePosition + nameLength;
        if (!take(std::move(entry)) || nameLength > present) {
            break;
        }
    }
    return end;
}

// Whether the manifest reads as a later game's variant without a flaw: every entry it
// claims, none damaged, and nothing after the last one.
bool ReadsAsTwoByteVariant(InputFile& archive, const FarManifest& manifest) {
    const std::int64_t position = std::int64_t{manifest.ManifestOffset} + 4;
    const std::int64_t count = manifest.DeclaredCount;
    if (count > MaxArchiveEntries || count * EntryFieldsBefore(2) > archive.Size() - position) {
        return false;
    }
    const WalkEnd end =
        WalkEntries(archive, position, count, 2, [](FarEntry&& entry) { return !entry.Damaged(); });
    return end.EntriesRead == count && end.Position == archive.Size();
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
    std::array<std::uint8_t, 4> countField{};
    archive.ReadAt(manifest.ManifestOffset, countField);
    manifest.DeclaredCount = ByteReader(countField).U32LE();

    const std::int64_t position = std::int64_t{manifest.ManifestOffset} + 4;
    // Reserve no more records than the limit allows and the manifest's bytes could describe.
    const std::int64_t wanted = std::min<std::int64_t>(manifest.DeclaredCount, MaxArchiveEntries);
    const std::int64_t fit = (archive.Size() - position) / EntryFieldsBefore(4);
    manifest.Entries.reserve(static_cast<std::size_t>(std::min(wanted, fit)));
    const WalkEnd end = WalkEntries(archive, position, wanted, 4, [&](FarEntry&& entry) {
        manifest.Entries.push_back(std::move(entry));
        return true;
    });
    manifest.Problem = CountProblem(manifest.DeclaredCount, end.EntriesRead);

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

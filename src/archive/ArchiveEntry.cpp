#include "archive/ArchiveEntry.h"

#include "iff/Windows1252.h"

#include <algorithm>

namespace {

std::string WithForwardSeparators(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace

FileSpan EntrySpan(const std::string& archivePath, const FarManifest& manifest,
                   const FarEntry& entry) {
    return {archivePath, entry.Offset, entry.Size, std::string(manifest.Name(entry))};
}

std::optional<std::size_t> FindEntry(const FarManifest& manifest, std::string_view name) {
    const std::string wanted = WithForwardSeparators(std::string(name));
    for (std::size_t i = 0; i < manifest.Entries.size(); ++i) {
        if (WithForwardSeparators(Windows1252ToUtf8(manifest.Name(manifest.Entries[i]))) ==
            wanted) {
            return i;
        }
    }
    return std::nullopt;
}

FileSpan FindArchiveEntry(const std::string& archivePath, std::string_view name) {
    const FarManifest manifest = ReadFarManifest(archivePath);
    const auto found = FindEntry(manifest, name);
    if (!found) {
        throw ArchiveEntryError(archivePath + " holds no entry named \"" + std::string(name) +
                                "\"");
    }
    const FarEntry& entry = manifest.Entries[*found];
    if (entry.Damaged()) {
        throw ArchiveEntryError(archivePath + "/" + std::string(name) +
                                " cannot be opened: " + manifest.DamageText(entry));
    }
    return EntrySpan(archivePath, manifest, entry);
}

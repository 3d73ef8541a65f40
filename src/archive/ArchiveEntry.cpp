#include "archive/ArchiveEntry.h"

#include "archive/ArchiveListing.h"

FileSpan EntrySpan(const std::string& archivePath, const FarManifest& manifest,
                   const FarEntry& entry) {
    return {archivePath, entry.Offset, entry.Size, std::string(manifest.Name(entry))};
}

FileSpan FindArchiveEntry(const std::string& archivePath, std::string_view name) {
    const ArchiveListing listing(archivePath, ReadFarManifest(archivePath));
    return listing.Span(listing.RowNamed(name));
}

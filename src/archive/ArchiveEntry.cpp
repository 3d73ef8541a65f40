/*
 * Compares entry names with '/' and '\' taken as equal, and turns manifest entries into byte
 * ranges of their archive.
 */
#include "archive/ArchiveEntry.h"

#include "archive/ArchiveListing.h"

#include <algorithm>

bool EntryNameMatches(std::string_view stored, std::string_view asked) {
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    // Passing both ends makes names of different length unequal, so a prefix does not match;
    // letter case counts.
    return std::equal(stored.begin(), stored.end(), asked.begin(), asked.end(),
                      [&](char a, char b) { return a == b || (separator(a) && separator(b)); });
}

FileSpan EntrySpan(const std::string& archivePath, const FarManifest& manifest,
                   const FarEntry& entry) {
    return {archivePath, entry.Offset, entry.Size, std::string(manifest.Name(entry))};
}

FileSpan FindArchiveEntry(const std::string& archivePath, std::string_view name) {
    const ArchiveListing listing(archivePath, ReadFarManifest(archivePath));
    return listing.Span(listing.RowNamed(name));
}

/*
 * Derives file and folder names for an export from chunk types, source paths and archive entry
 * names, passing them through the shared path rules.
 */
#include "export/ExportNames.h"

#include "archive/ExtractionName.h"
#include "iff/Windows1252.h"

namespace {

std::string FileNameOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::string SafeFileName(std::string_view text) {
    std::string name = SafePathPart(text);
    return name.empty() ? "_" : name;
}

bool IsSafeFileName(std::string_view name) {
    return !name.empty() && SafePathPart(name) == name;
}

std::string ChunkFileStem(const CIFFType& chunk) {
    return SafeFileName(Windows1252ToUtf8(chunk.Type) + "_" + std::to_string(chunk.ResourceId));
}

std::string ExportFolderName(std::string_view sourcePath) {
    std::string name = FileNameOf(sourcePath);
    // Only the last dot counts, so "a.b.iff" becomes "a.b_iff". A name whose only dot comes first,
    // such as ".iff", is treated as having no extension.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) {
        return SafePathPart(FittedPart(name, "_export"));
    }
    name[dot] = '_';
    return SafeFileName(name);
}

std::string EntryExportFolder(std::string_view archivePath, std::string_view storedName,
                              std::size_t entryIndex) {
    const std::string path = SafeExtractionName(storedName, entryIndex).RelativePath;
    const auto slash = path.find_last_of('/');
    // The slash stays on the parents, so the parts join with or without sub-folders: "a/b.iff" in
    // "objects.far" gives "objects_far/a/b_iff".
    const std::string parents = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return ExportFolderName(archivePath) + "/" + parents + ExportFolderName(path);
}

bool IsSafeFolderPath(std::string_view path) {
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        // Without a further slash the length is huge and substr stops at the end. An empty path, a
        // doubled slash or a trailing slash yields an empty part, which is refused.
        if (!IsSafeFileName(path.substr(start, slash - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

#include "export/ExportNames.h"

#include "archive/ExtractionName.h"
#include "export/FileNames.h"
#include "iff/Windows1252.h"

namespace {

// A C1 control character (U+0080..U+009F) is C2 80..C2 9F in UTF-8.
bool IsC1Control(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

std::string FileNameOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::string SafeFileName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsC1Control(text, i)) {
            name.push_back('_');
            ++i;
        } else if (IsForbiddenInFileName(text[i]) ||
                   (text[i] == '.' && !name.empty() && name.back() == '.')) {
            name.push_back('_');
        } else {
            name.push_back(text[i]);
        }
    }
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.back() = '_';
    }
    if (name.empty() || IsReservedDeviceName(name)) {
        name.insert(0, "_");
    }
    return name;
}

bool IsSafeFileName(std::string_view name) {
    return !name.empty() && SafeFileName(name) == name;
}

std::string ChunkFileStem(const CIFFType& chunk) {
    return SafeFileName(Windows1252ToUtf8(chunk.Type) + "_" + std::to_string(chunk.ResourceId));
}

std::string ExportFolderName(std::string_view sourcePath) {
    std::string name = FileNameOf(sourcePath);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) {
        name += "_export";
    } else {
        name[dot] = '_';
    }
    return SafeFileName(name);
}

std::string EntryExportFolder(std::string_view archivePath, std::string_view storedName,
                              std::size_t entryIndex) {
    const std::string path = SafeExtractionName(storedName, entryIndex).RelativePath;
    const auto slash = path.find_last_of('/');
    const std::string parents = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return ExportFolderName(archivePath) + "/" + parents + ExportFolderName(path);
}

bool IsSafeFolderPath(std::string_view path) {
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        if (!IsSafeFileName(path.substr(start, slash - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

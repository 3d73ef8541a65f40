#include "archive/GameFolder.h"

#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Windows1252.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;

bool Report(const FolderProgressCallback& progress, std::size_t done, std::size_t total) {
    return !progress || progress(FolderProgress{done, total});
}

std::string ProblemLine(const fs::path& path, const std::string& reason) {
    return path.string() + ": " + reason;
}

// Adds the regular files of one folder to `files` and its sub-folders to `folders`.
void ReadFolder(const fs::path& folder, std::vector<fs::path>& folders,
                std::vector<fs::path>& files, std::vector<std::string>& problems) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_symlink(ignored)) {
            if (it->is_regular_file(ignored)) {
                files.push_back(it->path());
            }
        } else if (it->is_directory(ignored)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(ignored)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        problems.push_back(ProblemLine(folder, error.message()));
    }
}

// Every regular file under the root, in path order; nothing when cancelled.
std::optional<std::vector<fs::path>> FindFiles(const fs::path& root,
                                               std::vector<std::string>& problems,
                                               const FolderProgressCallback& progress) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders{root};
    for (std::size_t seen = 1; !folders.empty(); ++seen) {
        if (!Report(progress, seen, 0)) {
            return std::nullopt;
        }
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        ReadFolder(folder, folders, files, problems);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void AddArchiveEntries(ReadableBytes& archive, const fs::path& path, GameFolder& listing) {
    try {
        const FarManifest manifest = ReadFarManifest(archive);
        for (const FarEntry& entry : manifest.Entries) {
            GameFile& file = listing.Files.emplace_back();
            file.Name = manifest.Name(entry);
            file.Path = path.string();
            file.Offset = entry.Offset;
            file.Size = entry.Size;
            file.InArchive = true;
            file.Damage = manifest.DamageText(entry);
        }
        if (!manifest.Problem.empty()) {
            listing.Problems.push_back(ProblemLine(path, manifest.Problem));
        }
    } catch (const ArchiveFormatError& error) {
        listing.Problems.push_back(ProblemLine(path, error.what()));
    }
}

void AddFile(const fs::path& path, const fs::path& root, GameFolder& listing) {
    std::string reason;
    auto file = InputFile::Open(path.string(), &reason);
    if (!file) {
        listing.Problems.push_back(ProblemLine(path, reason));
        return;
    }
    switch (ReadFileKind(*file, 0, file->Size())) {
    case FileKind::Iff: {
        GameFile& loose = listing.Files.emplace_back();
        loose.Name = path.lexically_relative(root).generic_string();
        loose.Path = path.string();
        loose.Size = file->Size();
        break;
    }
    case FileKind::FarArchive:
        AddArchiveEntries(*file, path, listing);
        break;
    default:
        break;
    }
}

std::string_view BaseName(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// The form two names share when the game takes them as the same file.
std::string OverrideKey(std::string_view utf8Name) {
    std::string key(utf8Name);
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

std::string EntryKey(std::string_view entryName) {
    return OverrideKey(Windows1252ToUtf8(BaseName(entryName)));
}

} // namespace

void MarkOverrides(GameFolder& listing) {
    std::unordered_map<std::string, std::size_t> looseFiles;
    for (std::size_t i = 0; i < listing.Files.size(); ++i) {
        const GameFile& file = listing.Files[i];
        if (!file.InArchive) {
            looseFiles.try_emplace(OverrideKey(fs::path(file.Name).filename().string()), i);
        }
    }
    if (looseFiles.empty()) {
        return;
    }
    for (GameFile& file : listing.Files) {
        if (file.InArchive) {
            const auto found = looseFiles.find(EntryKey(file.Name));
            if (found != looseFiles.end()) {
                file.OverriddenBy = found->second;
            }
        }
    }
}

bool OverridesEntry(std::string_view looseFileName, std::string_view entryName) {
    return OverrideKey(looseFileName) == EntryKey(entryName);
}

GameFolder ListGameFolder(const std::string& folder, const FolderProgressCallback& progress) {
    const fs::path root(folder);
    std::error_code error;
    fs::directory_iterator opened(root, error);
    if (error) {
        throw FileOpenError("Cannot open folder \"" + folder + "\". " + error.message());
    }
    GameFolder listing;
    const auto files = FindFiles(root, listing.Problems, progress);
    if (!files) {
        listing.Cancelled = true;
        return listing;
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        if (!Report(progress, i, files->size())) {
            listing.Cancelled = true;
            break;
        }
        AddFile((*files)[i], root, listing);
    }
    if (!listing.Cancelled) {
        Report(progress, files->size(), files->size());
    }
    MarkOverrides(listing);
    return listing;
}

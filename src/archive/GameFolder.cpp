/*
 * Builds the listing of a folder in three steps: a walk collects the paths of regular files, each
 * file is then opened and told by its first bytes, and last the archive entries that a loose file
 * replaces are marked. Rows hold only indexes into Loose and Archives, which the accessors at the
 * end resolve. The marking relies on the paths having been sorted and on all rows being present. A
 * root that cannot be opened throws, while unreadable sub-folders, files that do not open and
 * archives in an unsupported format only add a line to Problems.
 */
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

// What the walk has found so far, within the folder's limits.
struct FoundFiles {
    std::vector<fs::path> Files;
    std::int64_t PathBytes = 0;
    bool Full = false;
};

// Full is set when a path is turned away, not when a limit is just reached: with a limit of 3
// files, the third leaves it false and a fourth sets it.
void AddFound(fs::path path, FoundFiles& found, const FolderLimits& limits) {
    const auto bytes = static_cast<std::int64_t>(path.native().size());
    if (static_cast<std::int64_t>(found.Files.size()) >= limits.Files ||
        found.PathBytes + bytes > limits.PathBytes) {
        found.Full = true;
        return;
    }
    found.PathBytes += bytes;
    found.Files.push_back(std::move(path));
}

// Adds the regular files of one folder to `found` and its sub-folders to `folders`.
void ReadFolder(const fs::path& folder, std::vector<fs::path>& folders, FoundFiles& found,
                std::vector<std::string>& problems, const FolderLimits& limits) {
    std::error_code error;
    // On an error the iterator becomes the end iterator, so the loop stops, the files found before
    // it stay and the folder gets one line below.
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        // Links are tested first because is_directory and is_regular_file look at a link's target:
        // a link to a folder would otherwise be queued like a real one.
        if (it->is_symlink(ignored)) {
            if (it->is_regular_file(ignored)) {
                AddFound(it->path(), found, limits);
            }
        } else if (it->is_directory(ignored)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(ignored)) {
            AddFound(it->path(), found, limits);
        }
    }
    if (error) {
        problems.push_back(ProblemLine(folder, error.message()));
    }
}

// Every regular file under the root, in path order; nothing when cancelled.
std::optional<std::vector<fs::path>> FindFiles(const fs::path& root,
                                               std::vector<std::string>& problems,
                                               const FolderProgressCallback& progress,
                                               const FolderLimits& limits) {
    FoundFiles found;
    std::vector<fs::path> folders{root};
    for (std::size_t seen = 1; !folders.empty() && !found.Full; ++seen) {
        if (!Report(progress, seen, 0)) {
            return std::nullopt;
        }
        // Moved out before the call, since ReadFolder adds sub-folders to this same vector and
        // could move its elements.
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        ReadFolder(folder, folders, found, problems, limits);
    }
    if (found.Full) {
        problems.push_back(ProblemLine(root, "the folder holds more files than a listing reads; "
                                             "only the first " +
                                                 std::to_string(found.Files.size()) +
                                                 " found are read"));
    }
    // Folders are taken from the back of the list and read in no set order. MarkOverrides needs
    // path order to pick the first of several loose files with one name.
    std::sort(found.Files.begin(), found.Files.end());
    return std::move(found.Files);
}

// How many of the manifest's first entries fit in what the folder's limits leave.
std::size_t EntriesThatFit(const FarManifest& manifest, std::int64_t rows, std::int64_t bytes) {
    // rows must not be negative, as the cast would turn it into a huge count.
    std::size_t count = std::min(manifest.Entries.size(), static_cast<std::size_t>(rows));
    while (count > 0) {
        const FarEntry& last = manifest.Entries[count - 1];
        // Names lie in Bytes in entry order, so the end of the last name covers all earlier ones.
        // With names of 5 and 10 bytes, the first takes 20 to 25 (after the 4-byte count and 16
        // bytes of fields) and the second 41 to 51; if 50 bytes are left, only the first entry
        // fits.
        if (std::int64_t{last.NameStart} + last.NameLength <= bytes) {
            break;
        }
        --count;
    }
    return count;
}

// Keeps the first `count` entries and the manifest's bytes up to the last of their names.
void KeepFirstEntries(FarManifest& manifest, std::size_t count) {
    if (count == manifest.Entries.size()) {
        return;
    }
    // Only the tail of Bytes is cut, so NameStart of the entries kept stays valid.
    const std::size_t end =
        count == 0 ? 0
                   : manifest.Entries[count - 1].NameStart + manifest.Entries[count - 1].NameLength;
    manifest.Entries.resize(count);
    manifest.Entries.shrink_to_fit();
    manifest.Bytes.resize(end);
    manifest.Bytes.shrink_to_fit();
}

void AddArchiveEntries(ReadableBytes& archive, const fs::path& path, GameFolder& listing,
                       const FolderLimits& limits, std::int64_t& bytesKept) {
    FarManifest manifest;
    try {
        manifest = ReadFarManifest(archive);
    } catch (const ArchiveFormatError& error) {
        listing.Problems.push_back(ProblemLine(path, error.what()));
        return;
    }
    // A manifest that holds fewer entries than it claims is reported, yet the entries that were
    // read are still listed.
    if (!manifest.Problem.empty()) {
        listing.Problems.push_back(ProblemLine(path, manifest.Problem));
    }
    const std::size_t fit =
        EntriesThatFit(manifest, limits.Rows - static_cast<std::int64_t>(listing.Files.size()),
                       limits.ManifestBytes - bytesKept);
    if (fit < manifest.Entries.size()) {
        listing.Problems.push_back(
            ProblemLine(path, "the folder holds more entries than a listing keeps; only " +
                                  std::to_string(fit) + " of its " +
                                  std::to_string(manifest.Entries.size()) + " entries are listed"));
        KeepFirstEntries(manifest, fit);
    }
    // Leaving here keeps an archive without rows out of Archives.
    if (fit == 0) {
        return;
    }
    // Counted after the cut, so bytes dropped by KeepFirstEntries do not use up the limit.
    bytesKept += static_cast<std::int64_t>(manifest.Bytes.size());
    // Taken before the archive is added, so it is the index the archive gets at the end. The
    // manifest is moved from there and must not be used afterwards.
    const auto archiveIndex = static_cast<std::uint32_t>(listing.Archives.size());
    for (std::size_t i = 0; i < fit; ++i) {
        listing.Files.push_back({archiveIndex, static_cast<std::uint32_t>(i), GameFile::None});
    }
    listing.Archives.push_back({path.string(), std::move(manifest)});
}

void AddFile(const fs::path& path, const fs::path& root, GameFolder& listing,
             const FolderLimits& limits, std::int64_t& bytesKept) {
    std::string reason;
    auto file = InputFile::Open(path.string(), &reason);
    if (!file) {
        listing.Problems.push_back(ProblemLine(path, reason));
        return;
    }
    switch (ReadFileKind(*file, 0, file->Size())) {
    case FileKind::Iff:
        if (static_cast<std::int64_t>(listing.Files.size()) >= limits.Rows) {
            listing.Problems.push_back(
                ProblemLine(path, "the folder holds more files than a listing keeps; not listed"));
            break;
        }
        // Loose.size() is the index of the item added by the next statement, so the two must stay
        // in this order.
        listing.Files.push_back(
            {GameFile::None, static_cast<std::uint32_t>(listing.Loose.size()), GameFile::None});
        listing.Loose.push_back({path.lexically_relative(root).generic_string(), file->Size()});
        break;
    case FileKind::FarArchive:
        AddArchiveEntries(*file, path, listing, limits, bytesKept);
        break;
    // Files of other kinds are passed over without a line in Problems.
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
    // Only the bytes of A to Z change, whatever the locale. Every byte of a longer UTF-8 character
    // is 0x80 or above, so none is altered.
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

// Brings an entry's name to the form of a loose file's key: "Objects\Chair.IFF" is cut to
// "Chair.IFF" and becomes "chair.iff".
std::string EntryKey(std::string_view entryName) {
    return OverrideKey(Windows1252ToUtf8(BaseName(entryName)));
}

// Takes two passes because a loose file may come after the archive whose entry it replaces.
// try_emplace keeps the first row for a key: if rows 1 and 2 are loose files "b/chair.iff" and
// "c/CHAIR.IFF", an entry "Chair.iff" in row 0 gets 1.
void MarkOverrides(GameFolder& listing) {
    std::unordered_map<std::string, std::size_t> looseFiles;
    for (std::size_t row = 0; row < listing.Files.size(); ++row) {
        if (!listing.InArchive(row)) {
            looseFiles.try_emplace(
                OverrideKey(fs::path(std::string(listing.Name(row))).filename().string()), row);
        }
    }
    if (looseFiles.empty()) {
        return;
    }
    for (std::size_t row = 0; row < listing.Files.size(); ++row) {
        if (listing.InArchive(row)) {
            const auto found = looseFiles.find(EntryKey(listing.Name(row)));
            if (found != looseFiles.end()) {
                listing.Files[row].OverriddenBy = static_cast<std::uint32_t>(found->second);
            }
        }
    }
}

} // namespace

// Builds the same keys as MarkOverrides, so both give the same answer. Folders are cut only from
// the entry's name; the loose name must come without them.
bool OverridesEntry(std::string_view looseFileName, std::string_view entryName) {
    return OverrideKey(looseFileName) == EntryKey(entryName);
}

GameFolder ListGameFolder(const std::string& folder, const FolderProgressCallback& progress,
                          const FolderLimits& limits) {
    const fs::path root(folder);
    std::error_code error;
    // Opened only to test the root: in the walk, the same error would merely become a line in
    // Problems.
    fs::directory_iterator opened(root, error);
    if (error) {
        throw FileOpenError("Cannot open folder \"" + folder + "\". " + error.message());
    }
    GameFolder listing;
    listing.Root = folder;
    const auto files = FindFiles(root, listing.Problems, progress, limits);
    if (!files) {
        listing.Cancelled = true;
        return listing;
    }
    std::int64_t bytesKept = 0;
    for (std::size_t i = 0; i < files->size(); ++i) {
        if (!Report(progress, i, files->size())) {
            listing.Cancelled = true;
            break;
        }
        AddFile((*files)[i], root, listing, limits, bytesKept);
    }
    // The loop reports the number of files done before each one, so its last report is one short
    // of the total. The result is ignored because no file is left to stop at.
    if (!listing.Cancelled) {
        Report(progress, files->size(), files->size());
    }
    // Runs after a stop as well, so the rows listed so far are marked, but only against loose
    // files already reached.
    MarkOverrides(listing);
    return listing;
}

// A loose row holds None here, which is no valid index, so at() throws; callers check InArchive
// first.
const GameArchive& GameFolder::ArchiveOf(std::size_t row) const {
    return Archives.at(Files.at(row).Archive);
}

const FarEntry& GameFolder::EntryOf(std::size_t row) const {
    return ArchiveOf(row).Manifest.Entries.at(Files.at(row).Index);
}

// The view points into the listing's own strings and lasts only while they are unchanged.
// InArchive has already checked the row, so Files[row] needs no second check.
std::string_view GameFolder::Name(std::size_t row) const {
    if (!InArchive(row)) {
        return Loose.at(Files[row].Index).Name;
    }
    return ArchiveOf(row).Manifest.Name(EntryOf(row));
}

std::string GameFolder::Path(std::size_t row) const {
    if (!InArchive(row)) {
        return (fs::path(Root) / Loose.at(Files[row].Index).Name).string();
    }
    return ArchiveOf(row).Path;
}

// Together with Path and Size this gives the byte range to read. For a damaged entry the fields
// come back as stored and the range may run past the archive, so check Damaged first.
std::int64_t GameFolder::Offset(std::size_t row) const {
    return InArchive(row) ? std::int64_t{EntryOf(row).Offset} : 0;
}

std::int64_t GameFolder::Size(std::size_t row) const {
    return InArchive(row) ? std::int64_t{EntryOf(row).Size} : Loose.at(Files[row].Index).Size;
}

bool GameFolder::Damaged(std::size_t row) const {
    return InArchive(row) && EntryOf(row).Damaged();
}

std::string GameFolder::Damage(std::size_t row) const {
    return InArchive(row) ? ArchiveOf(row).Manifest.DamageText(EntryOf(row)) : std::string();
}

// Loose rows keep the default None and so give nullopt too.
std::optional<std::size_t> GameFolder::OverriddenBy(std::size_t row) const {
    const std::uint32_t loose = Files.at(row).OverriddenBy;
    return loose == GameFile::None ? std::nullopt : std::optional<std::size_t>(loose);
}

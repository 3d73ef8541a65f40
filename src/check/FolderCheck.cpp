/*
 * Checks a single file or a whole folder and returns one sorted report. FolderChecker first takes
 * the files one at a time, sending IFF files and the IFF entries of archives through CheckIffFile,
 * and keeps the facts each of them yields. Only then does it compare files with each other:
 * overrides first, as they decide which files count as read by the game, then duplicate GUIDs and
 * the needs of houses. The progress callback can stop the run, and the findings made so far are
 * still returned.
 */
#include "check/FolderCheck.h"

#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "archive/GameFolder.h"
#include "check/FileCheck.h"
#include "check/FolderWalk.h"
#include "iff/ByteRange.h"
#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;

// Changes only the ASCII letters, whatever the locale, so the bytes of a multi-byte UTF-8
// character stay as they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The extensions the game loads objects, walls, floors and their kin from.
bool HasObjectExtension(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t separator = name.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "set.iff/readme" has no extension. Both
    // separators count, since archive entry names are tested here too.
    if (dot == std::string_view::npos || (separator != std::string_view::npos && separator > dot)) {
        return false;
    }
    constexpr std::array<std::string_view, 5> Extensions = {".iff", ".flr", ".wll", ".spf", ".stx"};
    const std::string extension = Lower(name.substr(dot));
    return std::find(Extensions.begin(), Extensions.end(), extension) != Extensions.end();
}

std::string Guid(std::uint32_t guid) {
    std::array<char, 16> text{};
    // Pads to eight digits, so 43981 gives 0x0000ABCD; with the closing zero that takes 11 of the
    // 16 bytes.
    std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned>(guid));
    return text.data();
}

// A span's name as a message shows it.
std::string Shown(const FileSpan& where) {
    return where.Entry.empty() ? where.Path : where.Path + "/" + Windows1252ToUtf8(where.Entry);
}

// One file of the check: where it is, as the override rule sees it, and what the checks
// across files need from it.
struct CheckedFile {
    FileSpan Where;
    FileFacts Facts;
};

// Serves for one Run, because Finish moves the report out. The progress callback is held by
// reference and must outlive the object.
class FolderChecker {
public:
    FolderChecker(fs::path root, bool rootIsFolder, const CheckProgressCallback& progress)
        : root_(std::move(root)), rootIsFolder_(rootIsFolder), progress_(progress) {}

    CheckReport Run() {
        const auto paths = rootIsFolder_ ? FindFiles() : std::optional(std::vector{root_});
        if (!paths) {
            report_.Cancelled = true;
            return Finish();
        }
        for (std::size_t i = 0; i < paths->size(); ++i) {
            // Asked before each file. A stop here skips the checks across files too, since with
            // only part of the files known they would report objects as missing that were just not
            // reached.
            if (!Report(i, paths->size())) {
                report_.Cancelled = true;
                return Finish();
            }
            CheckFile((*paths)[i]);
        }
        // The result is ignored: by now all files have been read, so the remaining checks run in
        // any case.
        Report(paths->size(), paths->size());
        // Must come before the next two checks, which ask IsRead, and that depends on the
        // overridden_ set filled here.
        CheckOverrides();
        CheckGuids();
        // A single file has no folder around it in which its needs could be looked up.
        if (rootIsFolder_) {
            CheckHouses();
        }
        return Finish();
    }

private:
    bool Report(std::size_t done, std::size_t total) const {
        // Without a callback the check goes on; a callback stops it by returning false.
        return !progress_ || progress_(CheckProgress{done, total});
    }

    void Add(CheckCode code, FileSpan where, std::string message) {
        report_.Findings.push_back({code, std::move(where), std::nullopt, std::move(message)});
    }

    // Every file under the root in path order; nothing when cancelled.
    std::optional<std::vector<fs::path>> FindFiles() {
        // The number of files is not known yet, so progress is given as 0 of 0; the call is there
        // to let the walk be cancelled.
        FolderWalk walk = WalkFolder(root_, [this] { return Report(0, 0); });
        if (walk.Cancelled) {
            return std::nullopt;
        }
        // An unreadable folder becomes a finding and does not end the check; the files that were
        // found are still checked.
        for (const auto& [folder, reason] : walk.Unreadable) {
            Add(CheckCode::Unreadable, FileSpan::WholeFile(folder.string()),
                "the folder cannot be read: " + reason);
        }
        if (walk.Full) {
            Add(CheckCode::Unreadable, FileSpan::WholeFile(root_.string()),
                "the folder holds more files than a check reads; only the first " +
                    std::to_string(walk.Files.size()) + " found are checked");
        }
        return std::move(walk.Files);
    }

    void CheckFile(const fs::path& path) {
        const FileSpan where = FileSpan::WholeFile(path.string());
        std::string reason;
        auto file = InputFile::Open(where.Path, &reason);
        if (!file) {
            Add(CheckCode::Unreadable, where, "the file cannot be read: " + reason);
            return;
        }
        // The kind comes from the opened file, not from its name. The extension matters only if
        // the file is neither IFF nor FAR, so an IFF file with an unusual extension is still
        // checked and an unrelated file is passed over without a finding.
        const FileKind kind = ReadFileKind(*file, 0, file->Size());
        if (IsCheckedIff(kind)) {
            CheckIff(*file, where);
        } else if (kind == FileKind::FarArchive) {
            CheckArchive(*file, path);
        } else if (HasObjectExtension(path.filename().string())) {
            Add(CheckCode::NotIff, where, NotIffText);
        }
    }

    void CheckIff(ReadableBytes& bytes, const FileSpan& where) {
        // A new FileFindings for each file or entry, so the cap starts again and one badly damaged
        // entry does not use up the share of the others.
        FileFindings findings(report_.Findings, where);
        files_.push_back({where, CheckIffFile(bytes, findings)});
        ++report_.IffFiles;
    }

    void CheckArchive(InputFile& archive, const fs::path& path) {
        const FileSpan whole = FileSpan::WholeFile(path.string());
        FarManifest manifest;
        try {
            manifest = ReadFarManifest(archive);
        } catch (const ArchiveFormatError& error) {
            // Without a manifest there are no entries to go through, so this is the archive's only
            // finding.
            Add(CheckCode::Damaged, whole,
                std::string("the archive cannot be read: ") + error.what());
            return;
        }
        if (InDownloads(path)) {
            Add(CheckCode::ArchiveInDownloads, whole,
                "a FAR archive in a Downloads folder, where the game does not read archives");
        }
        // A problem noted in the manifest does not end the check; the entries it does hold are
        // still looked at.
        if (!manifest.Problem.empty()) {
            Add(CheckCode::Damaged, whole, manifest.Problem);
        }
        for (const FarEntry& entry : manifest.Entries) {
            const std::string name(manifest.Name(entry));
            const FileSpan where{whole.Path, entry.Offset, entry.Size, name};
            // Tested first, so that nothing is read at the offset and size of an entry already
            // known to be damaged.
            if (entry.Damaged()) {
                Add(CheckCode::Damaged, where,
                    "the entry cannot be read: " + manifest.DamageText(entry));
            } else if (IsCheckedIff(ReadEntryKind(archive, entry))) {
                // Presents the entry as a file of its own, so CheckIffFile can count offsets from
                // the entry's start as it does for a loose file.
                ByteRange bytes(archive, entry.Offset, entry.Size);
                CheckIff(bytes, where);
            } else if (HasObjectExtension(name)) {
                Add(CheckCode::NotIff, where, NotIffText);
            }
        }
    }

    // Whether a folder named Downloads holds the archive, from the checked folder down (the
    // checked folder itself included), or for a single archive checked, its own folder.
    [[nodiscard]] bool InDownloads(const fs::path& archive) const {
        std::vector<fs::path> folders;
        if (rootIsFolder_) {
            // For the root Game and the archive Game/Downloads/x/a.far this adds Downloads and x;
            // the archive's own name is left off by parent_path.
            for (const fs::path& part : archive.lexically_relative(root_).parent_path()) {
                folders.push_back(part);
            }
        }
        folders.push_back(fs::absolute(rootIsFolder_ ? root_ : archive.parent_path())
                              .lexically_normal()
                              .filename());
        return std::any_of(folders.begin(), folders.end(), [](const fs::path& part) {
            return Lower(part.string()) == "downloads";
        });
    }

    // The entries loose files take the place of, as the folder's listing marks them.
    void CheckOverrides() {
        if (!rootIsFolder_) {
            return;
        }
        GameFolder listing;
        try {
            listing = ListGameFolder(root_.string());
        } catch (const FileOpenError&) {
            return; // the walk has told of the folder already
        }
        for (std::size_t row = 0; row < listing.Files.size(); ++row) {
            if (const auto loose = listing.OverriddenBy(row)) {
                const std::string path = listing.Path(row);
                const std::string entry(listing.Name(row));
                // The same key that IsRead builds: path, newline, entry. The two must stay alike,
                // and the listing has to spell the path as the file walk does, because the strings
                // are compared exactly.
                std::string key = path;
                key += '\n';
                key += entry;
                overridden_.insert(std::move(key));
                std::string message = "the game reads the loose file " + listing.Path(*loose);
                message += " in place of this entry";
                Add(CheckCode::Override, {path, listing.Offset(row), listing.Size(row), entry},
                    std::move(message));
            }
        }
    }

    // Objects of files the game reads, by GUID: the first file defining each one, and every
    // later file that defines it again.
    void CheckGuids() {
        // The pointers lead into files_ and its facts, so files_ must not grow or move while this
        // map is in use.
        std::unordered_map<std::uint32_t, std::pair<const CheckedFile*, const ObjectGuid*>> first;
        for (const CheckedFile& file : files_) {
            if (!IsRead(file)) {
                continue;
            }
            for (const ObjectGuid& object : file.Facts.Objects) {
                const auto [found, added] = first.try_emplace(object.Guid, &file, &object);
                // The first file to define a GUID keeps its place. If files A, B and C share one,
                // B and C each get a finding that names A, and A gets none. A GUID repeated within
                // that first file is passed over, as this check is about different files.
                if (added || found->second.first == &file) {
                    continue;
                }
                const auto& [otherFile, otherObject] = found->second;
                report_.Findings.push_back({CheckCode::DuplicateGuid, file.Where, object.Chunk,
                                            "OBJD " + std::to_string(object.Chunk.Id) +
                                                " has GUID " + Guid(object.Guid) + ", which OBJD " +
                                                std::to_string(otherObject->Chunk.Id) + " of " +
                                                Shown(otherFile->Where) + " has too"});
            }
        }
    }

    [[nodiscard]] bool IsRead(const CheckedFile& file) const {
        return !overridden_.contains(file.Where.Path + '\n' + file.Where.Entry);
    }

    // The names a wall or floor of a house is found by: each IFF file's last path part, with and
    // without its extension, letters A to Z in lower case.
    [[nodiscard]] std::unordered_set<std::string> FileNames() const {
        std::unordered_set<std::string> names;
        for (const CheckedFile& file : files_) {
            const std::string utf8 =
                file.Where.Entry.empty() ? file.Where.Path : Windows1252ToUtf8(file.Where.Entry);
            // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the
            // whole name is kept.
            const std::string last = Lower(utf8.substr(utf8.find_last_of("/\\") + 1));
            names.insert(last);
            // Walls\Brick.wll adds both "brick.wll" and "brick". A name without a dot is added
            // twice, which the set ignores.
            names.insert(last.substr(0, last.find_last_of('.')));
        }
        return names;
    }

    // Every object, wall and floor a saved house needs that no file the game reads has.
    void CheckHouses() {
        // Gathered from all files before the first need is looked at, since a house may come
        // earlier in the list than the file with its objects.
        std::unordered_set<std::uint32_t> guids;
        for (const CheckedFile& file : files_) {
            if (IsRead(file)) {
                for (const ObjectGuid& object : file.Facts.Objects) {
                    guids.insert(object.Guid);
                }
            }
        }
        const auto names = FileNames();
        for (const CheckedFile& file : files_) {
            for (const HouseNeed& need : file.Facts.Needs) {
                // The names from FileNames are UTF-8, so the stored 8-bit name has to be converted
                // before it can be compared with them.
                const std::string name = Windows1252ToUtf8(need.Name);
                if (need.What == HouseNeed::Kind::Object) {
                    if (!guids.contains(need.Guid)) {
                        // Goes straight to the report, so the cap that FileFindings sets for one
                        // file does not apply to missing objects.
                        report_.Findings.push_back(
                            {CheckCode::MissingObject, file.Where, need.Chunk,
                             "the house uses the object " + Guid(need.Guid) + " (" + name +
                                 "), which no object of the folder has"});
                    }
                } else if (!names.contains(Lower(name))) {
                    report_.Findings.push_back(
                        {CheckCode::MissingObject, file.Where, need.Chunk,
                         std::string("the house uses the ") +
                             (need.What == HouseNeed::Kind::Wall ? "wall " : "floor ") + name +
                             ", which no file of the folder is named after"});
                }
            }
        }
    }

    CheckReport Finish() {
        // The checks across files append their findings at the end, so sorting brings them back to
        // their file, with archive entries in order of offset. The sort is stable, which keeps the
        // findings of one file or entry in the order they were made.
        std::stable_sort(report_.Findings.begin(), report_.Findings.end(),
                         [](const Finding& a, const Finding& b) {
                             return std::tie(a.Where.Path, a.Where.Offset) <
                                    std::tie(b.Where.Path, b.Where.Offset);
                         });
        return std::move(report_);
    }

    static constexpr const char* NotIffText = "the file has an object extension but is no IFF file";

    fs::path root_;
    bool rootIsFolder_;
    const CheckProgressCallback& progress_;
    CheckReport report_;
    std::vector<CheckedFile> files_;
    std::unordered_set<std::string> overridden_;
};

} // namespace

CheckReport CheckPath(const std::string& path, const CheckProgressCallback& progress) {
    std::error_code error;
    // The overload with an error code does not throw. A path that cannot be examined counts as no
    // folder, is tried as a single file, and ends as an unreadable finding if it cannot be opened.
    const bool folder = fs::is_directory(path, error);
    return FolderChecker(fs::path(path), folder, progress).Run();
}

/*
 * Finds the files a catalogue covers, reads their objects and makes their icons, with an optional
 * index that spares reading unchanged files again. ListCatalogueFiles gives the spans,
 * ReadCatalogueRows turns one span into rows, and MakePendingIcons completes the rows whose icon
 * is still pending. DropVanishedFiles takes the whole list of spans and clears the index of the
 * rest. The index knows a file by its path and entry, so the spans should carry the absolute paths
 * that ListCatalogueFiles makes.
 */
#include "catalogue/Catalogue.h"

#include "archive/ArchiveEntry.h"
#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "catalogue/ObjectFile.h"
#include "iff/FileSummary.h"

#include <cstdio>
#include <filesystem>

namespace {

// The folder's row as a span: the loose file, or the entry's bytes of its archive.
FileSpan RowSpan(const GameFolder& folder, std::size_t row) {
    return folder.InArchive(row) ? FileSpan{folder.Path(row), folder.Offset(row), folder.Size(row),
                                            std::string(folder.Name(row))}
                                 : FileSpan::WholeFile(folder.Path(row));
}

// Damage is tested before overriding, so a damaged entry is reported even when another file takes
// its place. Overridden rows are left out without a message.
CatalogueFiles FolderFiles(const std::string& path, const FolderProgressCallback& progress) {
    GameFolder folder = ListGameFolder(path, progress);
    CatalogueFiles files{path, {}, std::move(folder.Problems)};
    for (std::size_t row = 0; row < folder.Files.size(); ++row) {
        if (folder.Damaged(row)) {
            files.Problems.push_back(folder.Path(row) + "/" + std::string(folder.Name(row)) + ": " +
                                     folder.Damage(row));
            continue;
        }
        if (!folder.OverriddenBy(row)) {
            files.Files.push_back(RowSpan(folder, row));
        }
    }
    return files;
}

CatalogueFiles ArchiveFiles(const std::string& path) {
    const FarManifest manifest = ReadFarManifest(path);
    CatalogueFiles files{path, {}, {}};
    for (const FarEntry& entry : manifest.Entries) {
        if (entry.Damaged()) {
            files.Problems.push_back(path + "/" + std::string(manifest.Name(entry)) + ": " +
                                     manifest.DamageText(entry));
            continue;
        }
        files.Files.push_back(EntrySpan(path, manifest, entry));
    }
    return files;
}

bool IsIffFile(const FileSpan& file) {
    auto input = file.Open();
    return input && ReadFileKind(*input, 0, input->Size()) == FileKind::Iff;
}

} // namespace

CatalogueFiles ListCatalogueFiles(const std::string& given,
                                  const FolderProgressCallback& progress) {
    std::error_code error;
    // The index keys files by path, so one file has one key from wherever it is named.
    std::string path = std::filesystem::absolute(given, error).lexically_normal().string();
    // "/games/" and "/games" must give the same key in the index. The size test keeps the root "/"
    // from becoming empty.
    if (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    if (std::filesystem::is_directory(path, error)) {
        return FolderFiles(path, progress);
    }
    const FileSpan whole = FileSpan::WholeFile(path);
    switch (ReadFileKind(whole)) {
    case FileKind::Iff:
        return {path, {whole}, {}};
    case FileKind::FarArchive:
        return ArchiveFiles(path);
    // This kind is recognised but holds nothing the catalogue reads, so it ends in the same error
    // as an unknown file.
    case FileKind::Dbpf:
    case FileKind::Other:
        break;
    }
    throw ObjectFileError(path + ": neither an IFF 2.5 file nor a FAR archive");
}

FileObjects ReadCatalogueRows(const FileSpan& file, const CatalogueOptions& options) {
    // The stamp is taken before the file is read. If the file changes during the reading, the rows
    // are stored under the old stamp and the next lookup finds them stale. Without a stamp the
    // index is neither asked nor written.
    const auto indexed = options.Index ? IndexedFileOf(file, options.Language) : std::nullopt;
    if (indexed) {
        // An empty list is a hit too: it says that the file is known to hold no objects.
        if (auto objects = options.Index->Objects(*indexed)) {
            return {std::move(*objects), {}, true};
        }
    }
    FileObjects read;
    try {
        if (IsIffFile(file)) {
            read.Objects = ReadFileObjects(file, options.Language);
        }
    } catch (const ObjectFileError& error) {
        // Returning here skips the store, so a file that failed is tried again at the next call.
        read.Problem = error.what();
        return read;
    }
    if (indexed) {
        options.Index->Store(*indexed, read.Objects);
    }
    return read;
}

void ForEachIcon(const FileSpan& file, const BitmapFileReader& readBitmap,
                 const std::function<void(std::size_t position, const ObjectIcon& icon)>& each) {
    // The file stays open for the whole loop, as the icons are drawn from its source. Nothing is
    // caught here, so an error in one icon ends the loop and reaches the caller.
    ObjectFile objects(file);
    for (std::size_t position = 0; position < objects.Objects().size(); ++position) {
        each(position, MakeObjectIcon(objects.Objects()[position], objects.Source(), readBitmap));
    }
}

void MakePendingIcons(std::vector<CatalogueObject>& objects, const CatalogueOptions& options) {
    // The pointers stay valid because `objects` is not resized below.
    std::vector<CatalogueObject*> pending;
    for (CatalogueObject& object : objects) {
        if (object.Icon == IconSource::Pending) {
            pending.push_back(&object);
        }
    }
    if (pending.empty()) {
        return;
    }
    const FileSpan file = pending.front()->File;
    try {
        ObjectFile read(file);
        for (CatalogueObject* object : pending) {
            // Rows from the index may be older than the file just opened. Position 5 in a file
            // that now has 5 objects would read past the end.
            if (object->Position >= read.Objects().size()) {
                object->Icon = IconSource::None;
                object->Notes.emplace_back("the file changed before its icon was drawn");
                continue;
            }
            const ObjectIcon icon =
                MakeObjectIcon(read.Objects()[object->Position], read.Source(), options.ReadBitmap);
            object->Icon = icon.Source;
            object->Notes.insert(object->Notes.end(), icon.Notes.begin(), icon.Notes.end());
            if (icon.Source != IconSource::None && options.EncodeIcon) {
                object->SmallIcon = std::make_shared<const std::vector<std::uint8_t>>(
                    options.EncodeIcon(FitIcon(icon.Picture)));
            }
        }
    } catch (const ObjectFileError& error) {
        for (CatalogueObject* object : pending) {
            // None, unlike Pending, is written by StoreIcons, so the failed icon is not tried
            // again while the file keeps its stamp.
            object->Icon = IconSource::None;
            object->Notes.emplace_back(error.what());
        }
    }
    if (options.Index) {
        // The stamp is taken anew, and the index writes the icons just when it matches the stored
        // row.
        if (const auto indexed = IndexedFileOf(file, options.Language)) {
            options.Index->StoreIcons(*indexed, objects);
        }
    }
}

void DropVanishedFiles(const std::string& root, const std::vector<FileSpan>& files,
                       const CatalogueOptions& options) {
    if (!options.Index) {
        return;
    }
    std::vector<IndexedFile> kept;
    kept.reserve(files.size());
    for (const FileSpan& file : files) {
        // The offset, length, size and time stay 0, as DropOthers compares the path and entry
        // alone.
        kept.push_back({file.Path, file.Entry, 0, 0, 0, 0, options.Language});
    }
    options.Index->DropOthers(root, kept);
}

std::string GuidText(std::uint32_t guid) {
    // Eight digits and the closing zero: 0x1A2B becomes "00001A2B".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", guid);
    return text;
}

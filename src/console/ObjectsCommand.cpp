/*
 * Lists the objects of a file, archive or folder as JSON or CSV and, when asked, writes their
 * icons as PNG files. Each file's rows are read through one shared set of options, which carries
 * the optional index, and are gathered into a single list that is printed after the last file.
 * Trouble with one file is reported and remembered in the exit code without stopping the rest; a
 * failed listing or icon folder ends the run before anything is printed.
 */
#include "console/ObjectsCommand.h"

#include "archive/FarArchive.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueText.h"
#include "catalogue/ObjectFile.h"
#include "iff/FileSummary.h"
#include "imageio/AtomicFile.h"
#include "imageio/BmpFile.h"
#include "imageio/IconImage.h"

#include <QDir>
#include <QStandardPaths>

#include <map>
#include <memory>

namespace {

CatalogueOptions OptionsFor(const ObjectsRequest& request, CatalogueIndex* index) {
    CatalogueOptions options{
        .Language = request.Language, .Index = index, .ReadBitmap = BmpFile::Picture};
    // Small icons are made only for the index to keep.
    if (index != nullptr) {
        // Without an index EncodeIcon stays empty.
        options.EncodeIcon = [](const AlphaBitmap& icon) { return PngBytes(icon); };
    }
    return options;
}

// The index, or none when it cannot be opened: the catalogue is then read without it.
std::unique_ptr<CatalogueIndex> OpenIndex(const std::string& path, std::ostream& errors) {
    if (path.empty()) {
        return nullptr;
    }
    try {
        auto index = std::make_unique<CatalogueIndex>(path);
        // A set-aside reason is only a notice: the new index is still returned and used, and the
        // exit code does not change.
        if (!index->SetAsideReason().empty()) {
            errors << "chunkscope: " << index->SetAsideReason() << "; a new index was made\n";
        }
        return index;
    } catch (const CatalogueIndexError& error) {
        errors << "chunkscope: the catalogue index is not used: " << error.what() << '\n';
        return nullptr;
    }
}

// Writes <guid>.png per object with an icon; a GUID met again gets <guid>-2.png and so on, so
// no icon is lost to another.
class IconFolder {
public:
    explicit IconFolder(QString folder) : folder_(std::move(folder)) {}

    // mkpath also succeeds when the folder already exists, so a second run into the same folder
    // gets past this.
    bool Make(std::ostream& errors) const {
        if (QDir().mkpath(folder_)) {
            return true;
        }
        errors << "Cannot create folder " << folder_.toStdString() << '\n';
        return false;
    }

    // Returns false, with a line on `errors`, when a file could not be written.
    bool Write(const FileSpan& file, const BitmapFileReader& reader,
               const std::vector<CatalogueObject>& objects, std::ostream& errors) {
        bool written = true;
        try {
            // The position handed to the callback indexes `objects`, so the rows must still be in
            // the order they were read for this same file. Icons past the end of the rows are
            // skipped.
            ForEachIcon(file, reader, [&](std::size_t position, const ObjectIcon& icon) {
                if (icon.Source == IconSource::None || position >= objects.size()) {
                    return;
                }
                // WriteOne stands before && so that it still runs after an earlier failure; the
                // other way round, one failed icon would stop the later ones from being written.
                written = WriteOne(objects[position].Guid, icon, errors) && written;
            });
        } catch (const ObjectFileError& error) {
            // Icons written before the error stay in the folder and keep their numbers.
            errors << error.what() << '\n';
            return false;
        }
        return written;
    }

private:
    bool WriteOne(std::uint32_t guid, const ObjectIcon& icon, std::ostream& errors) {
        // The count starts at 0 for a new GUID, so its first icon sees 1 and gets the plain name,
        // the second sees 2 and gets "-2". It rises before the write, so a failed write uses up
        // its number too.
        const int seen = ++seen_[guid];
        const QString name = QString::fromStdString(GuidText(guid)) +
                             (seen > 1 ? QStringLiteral("-%1").arg(seen) : QString()) +
                             QStringLiteral(".png");
        try {
            WritePngFile(folder_ + QLatin1Char('/') + name, StraightImage(icon.Picture));
            return true;
        } catch (const FileWriteError& error) {
            errors << error.what() << '\n';
            return false;
        }
    }

    QString folder_;
    // Icons met so far per GUID. It lives as long as the IconFolder, so numbering runs on across
    // the files of one listing.
    std::map<std::uint32_t, int> seen_;
};

} // namespace

std::string DefaultCatalogueIndexPath() {
    return (QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
            QStringLiteral("/objects.sqlite"))
        .toStdString();
}

int ListObjects(const ObjectsRequest& request, std::ostream& out, std::ostream& errors) {
    CatalogueFiles files;
    try {
        files = ListCatalogueFiles(request.Path);
    } catch (const std::runtime_error& error) {
        errors << error.what() << '\n';
        return 1;
    }
    bool failed = false;
    for (const std::string& problem : files.Problems) {
        errors << problem << '\n';
        failed = true;
    }
    // The options hold a bare pointer to this index, so it is declared before them and lives to
    // the end of the function.
    const auto index = OpenIndex(request.IndexPath, errors);
    const CatalogueOptions options = OptionsFor(request, index.get());
    IconFolder icons(request.IconsFolder);
    if (!request.IconsFolder.isEmpty() && !icons.Make(errors)) {
        return 1;
    }
    std::vector<CatalogueObject> catalogue;
    for (const FileSpan& file : files.Files) {
        FileObjects read = ReadCatalogueRows(file, options);
        if (!read.Problem.empty()) {
            errors << read.Problem << '\n';
            failed = true;
            continue;
        }
        MakePendingIcons(read.Objects, options);
        if (!request.IconsFolder.isEmpty() && !read.Objects.empty()) {
            failed = !icons.Write(file, options.ReadBitmap, read.Objects, errors) || failed;
        }
        // This moves the rows out of read.Objects, so it has to follow the icon step, which still
        // needs their GUIDs.
        catalogue.insert(catalogue.end(), std::make_move_iterator(read.Objects.begin()),
                         std::make_move_iterator(read.Objects.end()));
    }
    // Called once after the loop with the whole file list, because a partial list would make files
    // not yet reached look vanished.
    DropVanishedFiles(files.Root, files.Files, options);
    out << (request.Csv ? CatalogueCsv(catalogue) : CatalogueJson(catalogue));
    return failed ? 1 : 0;
}

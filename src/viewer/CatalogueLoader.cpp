/*
 * Reads a catalogue on a background thread and posts the results to the receiver's event loop. Run
 * lists the files, posts the rows of each, then draws pending icons file by file in the order
 * NextIconFile picks, and ends by posting Done. Prefer can change that order from another thread,
 * so the mutex guards preferred_; the stop flag is atomic and looked at between files.
 */
#include "viewer/CatalogueLoader.h"

#include "catalogue/Catalogue.h"
#include "imageio/BmpFile.h"
#include "imageio/IconImage.h"

#include <QMetaObject>

#include <algorithm>
#include <memory>

// The thread starts in the initializer list and uses the other members at once, so thread_ has to
// stay the last member declared.
CatalogueLoader::CatalogueLoader(QObject* receiver, std::string root, std::uint8_t language,
                                 std::string indexPath, Handlers handlers)
    : receiver_(receiver), root_(std::move(root)), language_(language),
      indexPath_(std::move(indexPath)),
      handlers_(std::make_shared<const Handlers>(std::move(handlers))), thread_([this] { Run(); }) {
}

// Results already posted can still run after this, which is why each holds its own share of
// handlers_.
CatalogueLoader::~CatalogueLoader() {
    stop_ = true;
    thread_.join();
}

// A new request replaces the earlier one. Files are taken from the back, so {4, 7} gives 7 first.
void CatalogueLoader::Prefer(std::vector<std::size_t> files) {
    const std::lock_guard lock(mutex_);
    preferred_ = std::move(files);
}

// Queued calls run in the receiver's thread in the order posted; once the receiver is gone, work
// is dropped.
void CatalogueLoader::Post(std::function<void()> work) const {
    if (QObject* receiver = receiver_.data()) {
        QMetaObject::invokeMethod(receiver, std::move(work), Qt::QueuedConnection);
    }
}

// Marks a file as made when handing it out, so none is returned twice. With three files and
// preferred_ {1, 9}, 9 is discarded as out of range, 1 is returned, and later calls give 0 and 2.
std::optional<std::size_t> CatalogueLoader::NextIconFile(std::vector<bool>& made) {
    {
        const std::lock_guard lock(mutex_);
        while (!preferred_.empty()) {
            const std::size_t file = preferred_.back();
            preferred_.pop_back();
            if (file < made.size() && !made[file]) {
                made[file] = true;
                return file;
            }
        }
    }
    for (std::size_t file = 0; file < made.size(); ++file) {
        if (!made[file]) {
            made[file] = true;
            return file;
        }
    }
    return std::nullopt;
}

void CatalogueLoader::Run() {
    CatalogueFiles files;
    try {
        files = ListCatalogueFiles(root_);
    } catch (const std::runtime_error& error) {
        const QString text = QString::fromUtf8(error.what());
        Post([handlers = handlers_, text] { handlers->Problem(text); });
        Post([handlers = handlers_] { handlers->Done(); });
        return;
    }
    for (const std::string& problem : files.Problems) {
        const QString text = QString::fromUtf8(problem);
        Post([handlers = handlers_, text] { handlers->Problem(text); });
    }
    std::unique_ptr<CatalogueIndex> index;
    // An index that cannot be opened is reported, and the reading goes on with a null index.
    if (!indexPath_.empty()) {
        try {
            index = std::make_unique<CatalogueIndex>(indexPath_);
        } catch (const CatalogueIndexError& error) {
            const QString text = QString::fromUtf8(error.what());
            Post([handlers = handlers_, text] { handlers->Problem(text); });
        }
    }
    const CatalogueOptions options{
        .Language = language_,
        .Index = index.get(),
        .ReadBitmap = BmpFile::Picture,
        .EncodeIcon = [](const AlphaBitmap& icon) { return PngBytes(icon); }};
    // Rows first, so the whole list is there before any icon is drawn.
    std::vector<std::vector<CatalogueObject>> rows(files.Files.size());
    for (std::size_t file = 0; file < files.Files.size() && !stop_; ++file) {
        FileObjects read = ReadCatalogueRows(files.Files[file], options);
        if (!read.Problem.empty()) {
            const QString text = QString::fromUtf8(read.Problem);
            Post([handlers = handlers_, text] { handlers->Problem(text); });
        }
        // A copy stays here for the icon pass, because the posted result takes the original.
        rows[file] = read.Objects;
        Post([handlers = handlers_, file, objects = std::move(read.Objects)]() mutable {
            handlers->Rows(file, std::move(objects));
        });
    }
    if (!stop_) {
        DropVanishedFiles(files.Root, files.Files, options);
    }
    std::vector<bool> made(rows.size(), false);
    while (!stop_) {
        const auto file = NextIconFile(made);
        if (!file) {
            break;
        }
        std::vector<CatalogueObject>& objects = rows[*file];
        const bool pending = std::any_of(objects.begin(), objects.end(), [](const auto& object) {
            return object.Icon == IconSource::Pending;
        });
        // Nothing is posted for such a file: its rows went out earlier with no icon pending.
        if (!pending) {
            continue;
        }
        MakePendingIcons(objects, options);
        // The rows can be moved out because this file will not come up again.
        Post([handlers = handlers_, file = *file, drawn = std::move(objects)]() mutable {
            handlers->Icons(file, std::move(drawn));
        });
    }
    // Posted last, so it runs after the rows and icons; a stopped run posts it too.
    Post([handlers = handlers_] { handlers->Done(); });
}

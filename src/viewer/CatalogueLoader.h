#pragma once

#include "catalogue/CatalogueObject.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Reads a catalogue on a thread of its own: first every file's rows (from the index where it
// holds them), then the icons still pending, the files asked for first before the rest. Each
// result is handed to the receiver's thread as it comes.
class CatalogueLoader {
public:
    struct Handlers {
        // The rows of file `file` (counted in the listing), in the receiver's thread.
        std::function<void(std::size_t file, std::vector<CatalogueObject> objects)> Rows;
        // The same rows with their icons.
        std::function<void(std::size_t file, std::vector<CatalogueObject> objects)> Icons;
        // A line about what could not be read, or about the index.
        std::function<void(const QString& problem)> Problem;
        // Everything is read.
        std::function<void()> Done;
    };

    // Starts reading `root`, in `language`, keeping rows in the index at `indexPath` (none
    // when empty).
    CatalogueLoader(QObject* receiver, std::string root, std::uint8_t language,
                    std::string indexPath, Handlers handlers);
    CatalogueLoader(const CatalogueLoader&) = delete;
    CatalogueLoader& operator=(const CatalogueLoader&) = delete;
    // Stops after the file at hand and waits for it.
    ~CatalogueLoader();

    // These files get their icons next, before the others.
    void Prefer(std::vector<std::size_t> files);

private:
    void Run();
    void Post(std::function<void()> work) const;
    // The next file whose icons are wanted, or nothing when all are made.
    std::optional<std::size_t> NextIconFile(std::vector<bool>& made);

    QPointer<QObject> receiver_;
    std::string root_;
    std::uint8_t language_;
    std::string indexPath_;
    // Shared with every result on its way, which may outlive the loader.
    std::shared_ptr<const Handlers> handlers_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::size_t> preferred_;
    std::thread thread_;
};

/*
 * Finds what a path offers for export, reads the chosen source, and exports its chunks on several
 * threads before writing a manifest. ExportInputsOf lists the inputs, GiveEachItsOwnFolder settles
 * their folders, and ReadExportSource copies the folder into the source, so folders must be made
 * unique before sources are read. ExportChunks then keeps one ChunkTask per position: the workers
 * fill them in, and a final pass on the calling thread retries, counts and collects errors.
 */
#include "export/ExportRun.h"

#include "archive/ArchiveEntry.h"
#include "archive/ExtractionPlan.h"
#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "export/ExportNames.h"
#include "export/WorkerPool.h"
#include "iff/ChunkTable.h"
#include "iff/ChunkTableSource.h"
#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"
#include "iff/Windows1252.h"

#include <memory>
#include <mutex>
#include <numeric>

namespace {

constexpr const char* ManifestName = "manifest.json";

// Entry.Chunk points into the source's chunk table, so the source must outlive the tasks and its
// table must not change meanwhile.
struct ChunkTask {
    ManifestEntry Entry;
    bool Started = false;
    // Ran out of its share of the pixels; to be done again alone.
    bool TooLargeForShare = false;
};

// One chunk's export within a budget of `pixels`; a chunk that runs out of them is marked to
// be done again alone when it may be.
// What one worker looks up in the shared table, its caches its own.
struct WorkerLookups {
    explicit WorkerLookups(const std::vector<CIFFType>& table) : Chunks(table), File(table) {}
    ChunkTableSource Chunks;
    FieldViewContext File;
};

// Assigning the report replaces that of an earlier attempt, so a retried chunk's files and errors
// are not counted twice. With mayRetry false the mark is cleared, which ends the retries after
// one.
void RunTask(ChunkTask& task, WorkerLookups& lookups, ExportWriter& writer,
             const std::string& folder, std::int64_t pixels, bool mayRetry) {
    task.Started = true;
    PixelBudget budget(pixels);
    task.Entry.Report =
        ExportChunk(lookups.Chunks, *task.Entry.Chunk, lookups.File, writer, folder, budget);
    task.TooLargeForShare = mayRetry && task.Entry.Report.OutOfPixels;
}

// Runs after the tasks are final. The manifest cannot list its own write: a failure goes only to
// the result, and success adds one to the file count.
void WriteManifest(const ExportSource& source, const std::vector<ChunkTask>& tasks,
                   ExportWriter& writer, ExportResult& result) {
    std::vector<ManifestEntry> entries;
    entries.reserve(tasks.size());
    for (const ChunkTask& task : tasks) {
        entries.push_back(task.Entry);
    }
    const std::string text = ManifestText(source, entries);
    try {
        writer.WriteBytes(result.Folder, ManifestName,
                          {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        ++result.FilesWritten;
    } catch (const ExportWriteError& error) {
        result.Errors.push_back(result.Folder + "/" + ManifestName + ": " + error.what());
    }
}

} // namespace

std::vector<ExportInput> ExportInputsOf(const std::string& path, const std::string& entry,
                                        std::vector<std::string>& problems) {
    std::string reason;
    auto file = InputFile::Open(path, &reason);
    if (!file) {
        problems.push_back(FileOpenErrorText(path, reason));
        return {};
    }
    if (ReadFileKind(*file, 0, file->Size()) != FileKind::FarArchive) {
        // A file that is no archive is passed on without checking that it is IFF; ReadExportSource
        // refuses it later if it is not.
        return {{FileSpan::WholeFile(path), ExportFolderName(path)}};
    }
    FarManifest manifest;
    try {
        manifest = ReadFarManifest(*file);
    } catch (const ArchiveFormatError& error) {
        problems.push_back(path + ": " + error.what());
        return {};
    }
    // A problem with the manifest is reported but does not end the search: the entries that were
    // read are still offered.
    if (!manifest.Problem.empty()) {
        problems.push_back(path + ": " + manifest.Problem);
    }
    std::vector<ExportInput> inputs;
    bool named = false;
    for (std::size_t i = 0; i < manifest.Entries.size(); ++i) {
        const FarEntry& stored = manifest.Entries[i];
        const std::string name(manifest.Name(stored));
        if (!entry.empty() && !EntryNameMatches(Windows1252ToUtf8(name), entry)) {
            continue;
        }
        // Set before the entry is judged, so a matching entry that is damaged or of another kind
        // gets its own message and not "no entry named" as well.
        named = true;
        const std::string where = path + ": " + Windows1252ToUtf8(name) + ": ";
        if (stored.Damaged()) {
            problems.push_back(where + manifest.DamageText(stored));
        } else if (ReadEntryKind(*file, stored) == FileKind::Iff) {
            // The index i goes along because the folder name is built from the entry's stored name
            // and its place in the archive.
            inputs.push_back({EntrySpan(path, manifest, stored), EntryExportFolder(path, name, i)});
        } else if (!entry.empty()) {
            problems.push_back(where + "not an IFF 2.5 or 2.0 file");
        }
    }
    if (!entry.empty() && !named) {
        problems.push_back(path + ": no entry named " + entry);
    }
    return inputs;
}

void GiveEachItsOwnFolder(std::vector<ExportInput>& inputs) {
    std::vector<std::string> folders;
    folders.reserve(inputs.size());
    for (const ExportInput& input : inputs) {
        folders.push_back(input.Folder);
    }
    // The folders are renamed in place and must keep their order, since the loop below hands them
    // back by index.
    MakePathsUnique(folders, NumberPlace::AtEnd);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].Folder = std::move(folders[i]);
    }
}

ExportSource ReadExportSource(const ExportInput& input) {
    std::string reason;
    auto file = input.File.Open(&reason);
    if (!file) {
        throw FileOpenError(FileOpenErrorText(input.File.Path, reason));
    }
    // The entry name if there is one, otherwise the path; it serves both the summary and the error
    // text.
    const std::string name = input.File.Entry.empty() ? input.File.Path : input.File.Entry;
    const FileSummary summary = ReadFileSummary(*file, name);
    if (!summary.Accepted) {
        throw ExportSourceError(Windows1252ToUtf8(name) +
                                ": not an IFF 2.5 or 2.0 file (the signature does not match)");
    }
    ExportSource source{input.File.Path, input.File.Entry, input.Folder, {}, ReadChunkTable(*file)};
    for (const std::string& line : summary.Lines) {
        source.Summary.push_back(Windows1252ToUtf8(line));
    }
    return source;
}

ExportSource ReadExportSource(const std::string& path) {
    return ReadExportSource(ExportInput{FileSpan::WholeFile(path), ExportFolderName(path)});
}

ExportResult ExportChunks(const ExportSource& source, std::span<const std::size_t> positions,
                          ExportWriter& writer, const ExportOptions& options) {
    ExportResult result;
    result.Folder = source.Folder;
    try {
        writer.MakeFolder(result.Folder);
    } catch (const ExportWriteError& error) {
        // Without the folder nothing can be written, so the run ends here, with no manifest
        // either.
        result.Errors.push_back(result.Folder + ": " + error.what());
        return result;
    }
    std::vector<ChunkTask> tasks;
    tasks.reserve(positions.size());
    for (const std::size_t position : positions) {
        // at() throws std::out_of_range for a position outside the table, before any chunk is
        // exported.
        tasks.push_back({{&source.Chunks.at(position), {}}});
    }
    const unsigned workers = WorkerCount(options.Workers, tasks.size());
    // With 4 workers each chunk may use a quarter of MaxDecodePixels. The division, and lookups[0]
    // below, need at least one worker.
    const std::int64_t share = MaxDecodePixels / workers;
    std::vector<std::unique_ptr<WorkerLookups>> lookups;
    for (unsigned worker = 0; worker < workers; ++worker) {
        // One set of lookups per worker, so their caches are used by one thread at a time and need
        // no lock.
        lookups.push_back(std::make_unique<WorkerLookups>(source.Chunks));
    }
    std::mutex progressLock;
    std::size_t done = 0;
    RunOnWorkers(tasks.size(), workers, options.Stop, [&](std::size_t index, unsigned worker) {
        // Each index has a task of its own, so the export runs outside the lock; the lock covers
        // only the counter and the progress call. A single worker already has the whole budget, so
        // a retry would gain nothing and is not allowed.
        RunTask(tasks[index], *lookups[worker], writer, result.Folder, share, workers > 1);
        const std::lock_guard lock(progressLock);
        ++done;
        if (options.Progress) {
            options.Progress(done, tasks.size());
        }
    });
    // Going through the tasks in the order of the positions keeps the errors and the manifest in
    // that order, whichever worker finished first.
    for (ChunkTask& task : tasks) {
        if (task.TooLargeForShare) {
            if (options.Stop.stop_requested()) {
                // The fresh task has Started false, so the check below counts this chunk as
                // cancelled instead of reporting its out-of-pixels failure.
                task = ChunkTask{{task.Entry.Chunk, {}}};
            } else {
                RunTask(task, *lookups[0], writer, result.Folder, MaxDecodePixels, false);
            }
        }
        if (!task.Started) {
            task.Entry.Report.Notes.emplace_back("the export was cancelled before this chunk");
            result.Cancelled = true;
        }
        result.FilesWritten += task.Entry.Report.Files.size();
        for (const std::string& error : task.Entry.Report.Errors) {
            result.Errors.push_back(result.Folder + "/" + error);
        }
    }
    WriteManifest(source, tasks, writer, result);
    return result;
}

ExportResult ExportAllChunks(const ExportSource& source, ExportWriter& writer,
                             const ExportOptions& options) {
    std::vector<std::size_t> positions(source.Chunks.size());
    // Fills in the positions in table order: 3 chunks give 0, 1, 2.
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return ExportChunks(source, positions, writer, options);
}

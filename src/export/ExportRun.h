#pragma once

#include "export/ExportWriter.h"
#include "export/Manifest.h"
#include "iff/FileSpan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

// A source that cannot be exported (not an IFF 2.5 or 2.0 file); the text names it.
class ExportSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExportOptions {
    // Threads decoding and encoding at once; 0 for one per core.
    unsigned Workers = 0;
    // Called after each chunk with the number done and the number to do; the calls come from
    // the worker threads, never two at once.
    std::function<void(std::size_t done, std::size_t total)> Progress{};
    // Once a stop is requested no further chunk is begun.
    std::stop_token Stop{};
};

struct ExportResult {
    // The export folder's name inside the chosen folder.
    std::string Folder;
    // Every file written, the manifest included.
    std::size_t FilesWritten = 0;
    // One line per failure: "<folder>/<file or chunk>: why".
    std::vector<std::string> Errors;
    // Stopped before every chunk was exported.
    bool Cancelled = false;
};

// Where the chunks of one export come from: a loose file, or an IFF entry of an archive (a
// byte range of it), and where its export goes.
struct ExportInput {
    FileSpan File;
    // Plain names joined by '/', inside the chosen folder.
    std::string Folder{};
};

// What one file named for an export stands for: itself, or when it is a FAR archive each of its
// IFF entries (only the one whose name, read as Windows-1252, is `entry`, when that is given;
// either separator, as every mode finds an entry by name).
// Other entries are passed over. What stands in the way (the file or the archive cannot be
// read, a damaged entry, no entry of that name) is a line of `problems`: "<path>: why".
std::vector<ExportInput> ExportInputsOf(const std::string& path, const std::string& entry,
                                        std::vector<std::string>& problems);

// Gives every input a folder of its own, in the order given, as extraction makes names unique:
// a folder that meets an earlier one (ignoring the case of A to Z), or one another lies in,
// gets " (2)", " (3)", ... at its end, so no export writes into another's.
void GiveEachItsOwnFolder(std::vector<ExportInput>& inputs);

// The summary and the chunk table of a loose file or of an archive entry. Throws
// FileOpenError when it cannot be opened and ExportSourceError when it is not an IFF 2.5 or 2.0
// file.
ExportSource ReadExportSource(const ExportInput& input);
// The same for a loose file.
ExportSource ReadExportSource(const std::string& path);

// Exports the chunks at these positions of the source's table into the source's folder (made
// when missing; files of an earlier export are replaced one by one), then writes
// its manifest.json. Lookups go to the source's own table. Chunks are decoded and encoded on
// the worker threads, one chunk per worker at a time, the images of each within an equal
// share of MaxDecodePixels, so all workers together hold no more than one decode of the viewer
// may; a chunk too large for its share is exported again once the others are done, alone,
// with the whole of it. Nothing is thrown for a chunk: what fails is in the result.
ExportResult ExportChunks(const ExportSource& source, std::span<const std::size_t> positions,
                          ExportWriter& writer, const ExportOptions& options = {});

// The same for every chunk of the source.
ExportResult ExportAllChunks(const ExportSource& source, ExportWriter& writer,
                             const ExportOptions& options = {});

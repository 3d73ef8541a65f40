/*
 * Gathers the export inputs of all the files first, settles their folder names together, then
 * exports them one after another through a single ExportFolder. An input that cannot be read is
 * reported and counted, and the run goes on with the next. The failure count ends up only as exit
 * code 0 or 1.
 */
#include "console/ExportCommandLine.h"

#include "export/ExportRun.h"
#include "iff/PrintableText.h"
#include "imageio/ExportFolder.h"

#include <QDir>

namespace {

// One file's or entry's export; its failures are counted and printed.
std::size_t ExportOne(ExportFolder& folder, const QString& chosen, const ExportInput& input,
                      unsigned jobs, std::ostream& errors, bool progress) {
    ExportSource source;
    try {
        source = ReadExportSource(input);
    } catch (const std::exception& error) {
        errors << "chunkscope: " << PrintableUtf8(error.what()) << '\n';
        return 1;
    }
    ExportOptions options;
    options.Workers = jobs;
    if (progress) {
        // Holds references to locals of this call, so it must not be kept beyond it. The carriage
        // return makes each count overwrite the one before.
        options.Progress = [&](std::size_t done, std::size_t total) {
            errors << "\r" << input.Folder << ": " << done << " of " << total << " chunks"
                   << std::flush;
        };
    }
    const ExportResult result = ExportAllChunks(source, folder, options);
    if (progress) {
        // The closing escape sequence erases the rest of the line, where a longer progress text
        // would otherwise show through.
        errors << "\rExported " << result.FilesWritten << " files to "
               << (chosen + QLatin1Char('/') + QString::fromStdString(result.Folder)).toStdString()
               << "\x1B[K\n";
    }
    for (const std::string& line : result.Errors) {
        errors << "chunkscope: " << PrintableUtf8(line) << '\n';
    }
    return result.Errors.size();
}

} // namespace

int ExportFromCommandLine(const QString& folder, const QStringList& files, const QString& entry,
                          const ExportChoices& choices, std::ostream& errors, bool progress) {
    if (!QDir().mkpath(folder)) {
        errors << "chunkscope: Cannot create folder " << folder.toStdString() << '\n';
        return 1;
    }
    ExportFolder writer(folder, choices.FastPng ? PngEncoding::Fast : PngEncoding::Small);
    std::size_t failures = 0;
    // Filled across all files before any export starts, because a clash of folder names can be
    // between inputs of different files.
    std::vector<ExportInput> inputs;
    for (const QString& file : files) {
        std::vector<std::string> problems;
        for (ExportInput& input :
             ExportInputsOf(file.toStdString(), entry.toStdString(), problems)) {
            inputs.push_back(std::move(input));
        }
        for (const std::string& problem : problems) {
            errors << "chunkscope: " << PrintableUtf8(problem) << '\n';
        }
        // One file can give both inputs and problems: the inputs are still exported, but a single
        // problem already makes the exit code 1.
        failures += problems.size();
    }
    // Two files of one name, or two entries, must not write into one folder.
    GiveEachItsOwnFolder(inputs);
    for (const ExportInput& input : inputs) {
        failures += ExportOne(writer, folder, input, choices.Jobs, errors, progress);
    }
    return failures == 0 ? 0 : 1;
}

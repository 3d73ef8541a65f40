#pragma once

#include "console/CheckCommand.h"
#include "console/ExportCommandLine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// What the command line asks for, read once with Qt's conventions.
struct CommandLineRequest {
    enum class Mode {
        Window,    // the window, opening File when one is given
        List,      // --list: print File's summary and chunks, or an archive's or folder's files
        Export,    // --export: every chunk of Files into Folder
        Dump,      // --dump: print File's chunks with their views, or those Type and Id name
        Extract,   // --extract: the entries of the archive File into Folder
        Objects,   // --objects: the catalogue of the objects of File
        Thumbnail, // --thumbnail: a picture of File's first object into Output
        Check,     // --check: the findings of the file, archive or folder File, in Format
        Help,      // -h, --help
        Version,   // -v, --version
        Usage,     // anything the parser refused; Error says what
    };
    Mode What = Mode::Window;
    QString File;
    QString Error;
    // Where --export and --extract write.
    QString Folder{};
    QStringList Files{};
    // --entry: the one archive entry to export or dump; empty for none.
    QString Entry{};
    // --type and --id of a dump.
    std::optional<std::string> Type{};
    std::optional<std::int32_t> Id{};
    // --entry, any number of times: the archive entries to list or extract, in order.
    QStringList Entries{};
    // --jobs and --fast of an export.
    ExportChoices Export{};
    // --format of a check.
    CheckFormat Format = CheckFormat::Text;
    // --objects: --format csv, --icons DIR, --language CODE, --no-cache.
    bool Csv = false;
    QString Icons{};
    std::uint8_t Language = 1;
    bool NoCache = false;
    // --thumbnail SIZE INPUT OUTPUT: File is INPUT.
    int ThumbnailSize = 0;
    QString Output{};
};

// Reads the arguments (the program's name first): `--list FILE`, `--list=FILE` and
// `FILE --list` all list; at most one FILE; Qt's own window options (-platform, -style, ...)
// are let through for the application object. `--export DIR FILE...` exports one or more files,
// `--entry NAME` one entry of each archive. `--dump FILE` (or `--dump=FILE`) dumps, `--entry
// NAME` an entry of the archive FILE, `--type TYPE` and `--id ID` choosing chunks of it.
// `--jobs N` and `--fast` go with --export. `--extract DIR ARCHIVE` extracts; with --list or
// --extract, `--entry NAME` may be given any number of times. `--objects PATH` prints the
// catalogue (`--format json|csv`, `--icons DIR`, `--language CODE` from 1 to 20,
// `--no-cache`); `--thumbnail SIZE INPUT OUTPUT` writes a thumbnail; `--check PATH` checks,
// `--format text` or `--format json` choosing the output.
CommandLineRequest ParseCommandLine(QStringList arguments);

// Answers every mode but Window without a display; returns the exit code: 0, 1 for a file
// that cannot be listed, 2 for a command line that was refused (with the usage on `errors`).
int RunConsoleRequest(const CommandLineRequest& request, std::ostream& out, std::ostream& errors);

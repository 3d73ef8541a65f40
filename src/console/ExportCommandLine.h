#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// How an export from the command line runs.
struct ExportChoices {
    // Workers at once; 0 for one per CPU this process may use.
    unsigned Jobs = 0;
    // PNG files written for speed rather than size.
    bool FastPng = false;
};

// `--export DIR [--entry NAME] FILE...`: every chunk of each file into a folder named after it
// inside DIR (made when missing), through the same export as the window's; of an archive,
// every IFF entry, each into a folder of its own inside the archive's, or only the entry
// NAME when one is named, with the workers and the PNG writing `choices` asks for. With `progress`,
// a progress line per export and its closing line go to `errors`; every failure is a line there
// either way. Returns 0 when everything was written, 1 otherwise.
int ExportFromCommandLine(const QString& folder, const QStringList& files, const QString& entry,
                          const ExportChoices& choices, std::ostream& errors, bool progress);

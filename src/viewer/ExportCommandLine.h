#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// `--export DIR FILE...`: every chunk of each file into a folder named after it inside DIR
// (made when missing), through the same export as the window's. With `progress`, a progress
// line per file and its closing line go to `errors`; every failure is a line there either way.
// Returns 0 when everything was written, 1 otherwise.
int ExportFromCommandLine(const QString& folder, const QStringList& files, std::ostream& errors,
                          bool progress);

#pragma once

#include "iff/FileSpan.h"
#include "iff/Windows1252.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// File texts are Windows-1252; every byte stays visible.
inline QString DisplayText(const std::string& text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

inline QStringList DisplayLines(const std::vector<std::string>& lines) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) {
        result << DisplayText(line);
    }
    return result;
}

// A file's name as the caption shows it: the path as the system gives it, an entry's name as
// stored.
inline QString ShownName(const FileSpan& file) {
    const QString path = QString::fromStdString(file.Path);
    return file.Entry.empty() ? path : path + QLatin1Char('/') + DisplayText(file.Entry);
}

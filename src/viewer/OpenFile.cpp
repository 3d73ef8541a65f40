/*
 * Fills the shared OpenFileState from a file and answers questions about its rows. Open builds the
 * new contents in locals and puts them into the state at the end; Close empties that state. Row 0
 * of the list is the file itself, and the chunk at index n of the table stands at row n + 1, a
 * shift that ListEntries, ChunkAtRow and RowTexts rely on.
 */
#include "viewer/OpenFile.h"

#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "viewer/DisplayText.h"

#include <algorithm>

namespace {

// The first entry of the resource list, which stands for the file itself.
const QString FileEntry = QStringLiteral("*File*");

} // namespace

OpenFile::Outcome OpenFile::Open(const FileSpan& file) {
    const FileSummary summary = ReadFileSummary(file);
    Outcome outcome{DisplayLines(summary.Lines), summary.Accepted};
    if (!summary.Accepted) {
        return outcome;
    }
    // Stamped before reading, so a change while the table is read shows as a change.
    const auto stamp = StampOf(file.Path);
    std::vector<CIFFType> table = ReadChunkTable(file);
    FileChunkIndex lookups(file);
    lookups.Seed(ChunkIndex::FromTable(table), stamp);
    // Read whole: from here nothing throws, so the file is taken whole or not at all.
    state_.CurrentFile = file;
    state_.CurrentFileName = file.Name();
    state_.FileSummary = outcome.Summary;
    state_.ChunkTable = std::move(table);
    // Built from the table in the state, since the local one has been moved from.
    state_.FieldContext.emplace(state_.ChunkTable);
    state_.LookupIndex = std::move(lookups);
    return outcome;
}

void OpenFile::Close() {
    state_.CurrentFileName.clear();
    state_.CurrentFile = FileSpan();
    // Dropped before the table it was built from is cleared.
    state_.FieldContext.reset();
    state_.ChunkTable.clear();
    state_.LookupIndex = FileChunkIndex(std::string());
    state_.FileSummary.clear();
}

QStringList OpenFile::ListEntries() const {
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(state_.ChunkTable.size()) + 1);
    entries << FileEntry;
    for (const CIFFType& chunk : state_.ChunkTable) {
        entries << DisplayText(ResourceListEntry(chunk));
    }
    return entries;
}

const CIFFType* OpenFile::ChunkAtRow(int row) const {
    // With 3 chunks, row 1 gives index 0 and row 3 gives index 2; row 4 gives null. The pointer
    // holds until the next Open or Close changes the table.
    if (row < 1 || static_cast<std::size_t>(row) > state_.ChunkTable.size()) {
        return nullptr;
    }
    return &state_.ChunkTable[static_cast<std::size_t>(row - 1)];
}

QStringList OpenFile::RowTexts(int row) const {
    const CIFFType* chunk = ChunkAtRow(row);
    if (chunk == nullptr) {
        return row == 0 ? QStringList{FileEntry} : QStringList();
    }
    return {DisplayText(chunk->Type), DisplayText(chunk->Label),
            QLatin1Char('#') + QString::number(chunk->ResourceId)};
}

bool OpenFile::RowHas(int row, const QString& filter) const {
    const QStringList texts = RowTexts(row);
    // An empty filter matches each row that has texts; a row out of range has none and never
    // matches.
    return std::any_of(texts.begin(), texts.end(), [&filter](const QString& text) {
        return text.contains(filter, Qt::CaseInsensitive);
    });
}

bool OpenFile::RowStartsWith(int row, const QString& typed) const {
    const QStringList texts = RowTexts(row);
    return std::any_of(texts.begin(), texts.end(), [&typed](const QString& text) {
        // The # is part of the text: typing #12 finds ids 12 and 128.
        return text.startsWith(typed, Qt::CaseInsensitive);
    });
}

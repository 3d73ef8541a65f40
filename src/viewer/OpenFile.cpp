#include "viewer/OpenFile.h"

#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "viewer/DisplayText.h"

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
    state_.FieldContext.emplace(state_.ChunkTable);
    state_.LookupIndex = std::move(lookups);
    return outcome;
}

void OpenFile::Close() {
    state_.CurrentFileName.clear();
    state_.CurrentFile = FileSpan();
    state_.FieldContext.reset();
    state_.ChunkTable.clear();
    state_.LookupIndex = FileChunkIndex(std::string());
    state_.FileSummary.clear();
}

QStringList OpenFile::ListEntries() const {
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(state_.ChunkTable.size()) + 1);
    entries << QStringLiteral("*File*");
    for (const CIFFType& chunk : state_.ChunkTable) {
        entries << DisplayText(ResourceListEntry(chunk));
    }
    return entries;
}

const CIFFType* OpenFile::ChunkAtRow(int row) const {
    if (row < 1 || static_cast<std::size_t>(row) > state_.ChunkTable.size()) {
        return nullptr;
    }
    return &state_.ChunkTable[static_cast<std::size_t>(row - 1)];
}

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/FileSpan.h"
#include "viewer/ViewerState.h"

#include <QStringList>

#include <string>
#include <vector>

// The file open in the window: Open reads a span's summary and, for an IFF 2.5 file, its
// chunk table and lookup index, and keeps them with the summary as shown.
class OpenFile {
public:
    explicit OpenFile(OpenFileState& state) : state_(state) {}

    // The summary of a span as shown, and whether the span became the open file (it has the
    // exact signature); a span that did not leaves the open file as it was.
    struct Outcome {
        QStringList Summary;
        bool Accepted = false;
    };
    // Throws when the span cannot be read: nothing has changed then.
    Outcome Open(const FileSpan& file);
    // Nothing is open from now on: no name, no chunks, no summary.
    void Close();

    [[nodiscard]] bool IsOpen() const { return !state_.CurrentFileName.empty(); }
    [[nodiscard]] bool IsArchiveEntry() const { return !state_.CurrentFile.Entry.empty(); }
    // Its name as shown: its path, or "<archive path>/<entry name>".
    [[nodiscard]] const std::string& Name() const { return state_.CurrentFileName; }
    [[nodiscard]] const FileSpan& Span() const { return state_.CurrentFile; }
    [[nodiscard]] const QStringList& Summary() const { return state_.FileSummary; }
    [[nodiscard]] const std::vector<CIFFType>& Chunks() const { return state_.ChunkTable; }
    // What the field views need of the table; there is one once a file is open.
    [[nodiscard]] const FieldViewContext& FieldContext() const {
        return state_.FieldContext.value();
    }
    // Where every selection looks up the second chunks its preview needs.
    [[nodiscard]] FileChunkIndex& Lookups() { return state_.LookupIndex; }

    // The resource list's entries: "*File*", then one per chunk.
    [[nodiscard]] QStringList ListEntries() const;
    // The chunk of a row of that list; none for "*File*" and for rows past the table.
    [[nodiscard]] const CIFFType* ChunkAtRow(int row) const;
    // Whether a row of that list has the text in its chunk's type, label or "#ID", or, for
    // "*File*", in that; letter case aside.
    [[nodiscard]] bool RowHas(int row, const QString& filter) const;
    // Whether the chunk's type, label or "#ID" (or "*File*") starts with the text typed.
    [[nodiscard]] bool RowStartsWith(int row, const QString& typed) const;

private:
    // The texts of a row that the list's filter and type-ahead look at.
    [[nodiscard]] QStringList RowTexts(int row) const;

    OpenFileState& state_;
};

/*
 * Builds the three-column rows for string tables and neighbour lists: each grid starts from its
 * header, gains a row per record read, and passes through a shared last step that handles an empty
 * result.
 */
#include "tables/TableGrid.h"

#include "iff/Windows1252.h"
#include "tables/LanguageText.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"

namespace {

// With no rows under the header, one row says so.
std::vector<GridRow> WithEmptyRow(std::vector<GridRow> rows, const char* emptyText) {
    // The header is already in rows, so a size of 1 means no records.
    if (rows.size() <= 1) {
        rows.push_back({"!", emptyText, ""});
    }
    return rows;
}

} // namespace

std::vector<GridRow> StringTableGrid(const CIFFType& chunk) {
    std::vector<GridRow> rows{{"#", "String", "Note"}};
    for (const LanguageEntry& entry : ReadStringTableLanguages(chunk.Body())) {
        // The index is taken before the row is added: with only the header present, 1 - 1 gives 0.
        rows.push_back(
            {std::to_string(rows.size() - 1), EntryTextUtf8(entry), EntryNoteUtf8(entry)});
    }
    return WithEmptyRow(std::move(rows), "No strings found in this chunk!");
}

std::vector<GridRow> NeighbourListGrid(const CIFFType& chunk) {
    std::vector<GridRow> rows{{"#", "Name", "ID"}};
    for (const NeighbourRecord& record : ReadNeighbourList(chunk)) {
        rows.push_back({std::to_string(rows.size() - 1), Windows1252ToUtf8(record.Name),
                        NeighbourIdText(record.Id)});
    }
    return WithEmptyRow(std::move(rows), "No characters found in this chunk!");
}

/*
 * Gives the grid readers the one signature that the table of chunk kinds calls; the two plain
 * lists need nothing from the context.
 */
#include "kinds/ChunkGrids.h"

#include "iff/Windows1252.h"
#include "objects/FieldViews.h"

std::vector<GridRow> StringTableViewGrid(const ChunkViewContext& /*context*/,
                                         const CIFFType& chunk) {
    return StringTableGrid(chunk);
}

std::vector<GridRow> NeighbourListViewGrid(const ChunkViewContext& /*context*/,
                                           const CIFFType& chunk) {
    return NeighbourListGrid(chunk);
}

std::vector<GridRow> FieldViewGrid(const ChunkViewContext& context, const CIFFType& chunk) {
    // The header row is there even when the chunk yields no fields.
    std::vector<GridRow> grid = {{"Field", "Value", "Meaning"}};
    for (const FieldRow& row : ReadFieldView(context.Source, chunk, context.File)) {
        // ShownMeaning runs on the 8-bit text, and its result is converted afterwards.
        grid.push_back({Windows1252ToUtf8(row.Field), Windows1252ToUtf8(row.Value),
                        Windows1252ToUtf8(ShownMeaning(row))});
    }
    return grid;
}

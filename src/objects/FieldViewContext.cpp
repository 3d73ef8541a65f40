/*
 * Builds the routine labels and the offset map when first asked for and keeps them for later
 * calls.
 */
#include "objects/FieldViewContext.h"

const RoutineLabels& FieldViewContext::Routines() const {
    if (!routines_) {
        routines_ = RoutineLabelsOf(*table_);
    }
    return *routines_;
}

const ChunksByOffset& FieldViewContext::Offsets() const {
    if (!offsets_) {
        ChunksByOffset chunks;
        chunks.reserve(table_->size());
        for (const CIFFType& chunk : *table_) {
            // The map points into the table, and of two chunks with one offset the first stays.
            chunks.emplace(chunk.Offset, &chunk);
        }
        offsets_ = std::move(chunks);
    }
    return *offsets_;
}

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "objects/FieldView.h"

#include <vector>

// The object chunks shown as fields, told apart by their upper-cased type as every preview
// is: OBJD, OBJF, BHAV, TTAB, SLOT, BCON, TRCN, TPRP, GLOB, FWAV and RSMP.
bool HasFieldView(const CIFFType& chunk);

// The field view of such a chunk, with what it needs from the other chunks of its file:
// `source` finds a BCON's labels (the TRCN with its ID) and the slot names (STR# 257); `table`
// lists the file's chunks (headers are enough) for the labels of its routines (the BHAV
// chunks) and for checking the map's entries. No rows for a chunk of another type.
FieldRows ReadFieldView(ChunkSource& source, const CIFFType& chunk,
                        const std::vector<CIFFType>& table);

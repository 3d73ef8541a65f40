#pragma once

#include "iff/ChunkRecord.h"
#include "objects/FieldView.h"

#include <vector>

// The object chunks shown as fields, told apart by their upper-cased type as every preview
// is: OBJD, OBJF, BHAV, TTAB, SLOT, BCON, TRCN, TPRP, GLOB, FWAV and RSMP.
bool HasFieldView(const CIFFType& chunk);

// The field view of such a chunk, with what it needs from the other chunks of its file
// (`table`, the chunk table as read): routine labels from the BHAV chunks, a BCON's labels
// from the TRCN with its ID, slot names from STR# 257, the map's entries checked against the
// table. No rows for a chunk of another type.
FieldRows ReadFieldView(const CIFFType& chunk, const std::vector<CIFFType>& table);

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "objects/FieldView.h"
#include "objects/FieldViewContext.h"

#include <optional>
#include <string_view>
#include <vector>

// The object chunks shown as fields, told apart by their upper-cased type as every preview
// is: OBJD, OBJF, BHAV, TTAB, SLOT, BCON, TRCN, TPRP, GLOB, FWAV, FCNS, OBJT, WALM, FLRM,
// HOUS, FAMI, SIMI, THMB, TATT, CARR, TREE, TMPL and RSMP.
bool HasFieldView(const CIFFType& chunk);
// Those types, in capitals.
std::vector<std::string_view> FieldViewTypes();

// The field view of such a chunk, with what it needs from the other chunks of its file:
// `source` finds a BCON's labels (the TRCN with its ID), the slot names (STR# 257) and the
// interactions' names (the TTAs with the TTAB's ID); `file` holds the labels of the file's
// routines (the BHAV chunks) and its chunks by offset for checking the map's entries. No rows
// for a chunk of another type. Its cost does not grow with the file's chunk count.
FieldRows ReadFieldView(ChunkSource& source, const CIFFType& chunk, const FieldViewContext& file);

// The chunk a link names: the first of the table with the link's type and ID, or for a GUID
// link the first OBJD chunk holding that GUID. Its index in the table; nothing when the
// table has none.
std::optional<std::size_t> FindLinkedChunk(const std::vector<CIFFType>& table,
                                           const ChunkLink& link);

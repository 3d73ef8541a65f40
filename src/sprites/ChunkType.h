#pragma once

#include "iff/ChunkRecord.h"

#include <string_view>

// Whether the record's type, upper-cased, reads `upperType` (which is written in capitals).
// A not-found record has an empty type and never matches.
bool HasChunkType(const CIFFType& chunk, std::string_view upperType);

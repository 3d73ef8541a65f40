#pragma once

#include "iff/ChunkRecord.h"

#include <string>
#include <vector>

// The resource list entry of a chunk: #128: "Main" (SPR2).
std::string ResourceListEntry(const CIFFType& chunk);

// The nine "--Resource--" lines describing a chunk's header.
std::vector<std::string> ResourceDetailLines(const CIFFType& chunk);

#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <string>

// The first chunk of the file whose type equals `type` exactly (case-sensitive) and whose ID
// equals `id`, read from disk with its body; the not-found record otherwise. The scan stops
// at a chunk whose size is below 76, and after MaxChunks chunks, as the table does. A file
// that cannot be opened finds nothing, silently.
CIFFType FindChunk(const std::string& fileName, const std::string& type, std::int32_t id);

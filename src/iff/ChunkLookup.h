#pragma once

#include "iff/ChunkRecord.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <optional>
#include <string>

// The first chunk of the file whose type equals `type` exactly (case-sensitive) and whose ID
// equals `id`, read with its body; the not-found record otherwise. The scan stops where the
// table stops (a size below 76, a header cut short, MaxChunks chunks). A file that cannot be
// opened finds nothing, silently.
CIFFType FindChunk(const std::string& fileName, const std::string& type, std::int32_t id);
CIFFType FindChunk(ReadableBytes& file, const std::string& type, std::int32_t id);

// The chunk whose header starts at `offset`, with its body; nothing when no whole header is
// there.
std::optional<CIFFType> ReadChunkAt(ReadableBytes& file, std::int64_t offset);

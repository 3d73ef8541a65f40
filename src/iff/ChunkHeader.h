#pragma once

#include "iff/ChunkRecord.h"
#include "iff/InputFile.h"

#include <cstdint>
#include <optional>

// Reads the 76-byte chunk header at `offset` into a record without its body. Nothing when
// fewer than 76 bytes remain in the file.
std::optional<CIFFType> ReadChunkHeader(InputFile& file, std::int64_t offset);

// Loads the body of a record read by ReadChunkHeader: the bytes present in the file, at most
// Size - 76 of them. `DataSize` becomes the number of bytes loaded.
void LoadChunkBody(InputFile& file, CIFFType& chunk, std::int64_t bodyOffset);

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/FileSpan.h"
#include "iff/ReadableBytes.h"

#include <string>
#include <vector>

// Every chunk of the file from offset 64 on, in file order, bodies loaded. The table ends at
// the first size below 76 or at a header cut short by the end of the file; a body that runs
// past the end keeps the bytes present (`DataSize` then counts those, `Size` stays as stored).
// At most MaxChunks chunks are read.
// A file that cannot be opened gives an empty table.
std::vector<CIFFType> ReadChunkTable(const std::string& fileName);
std::vector<CIFFType> ReadChunkTable(const FileSpan& file);
std::vector<CIFFType> ReadChunkTable(ReadableBytes& file);

// The same records without their bodies (`Data` empty, `DataSize` the bytes the file holds),
// for listings that print headers only: each body is passed over, never read.
std::vector<CIFFType> ReadChunkHeaders(const std::string& fileName);
std::vector<CIFFType> ReadChunkHeaders(const FileSpan& file);
std::vector<CIFFType> ReadChunkHeaders(ReadableBytes& file);

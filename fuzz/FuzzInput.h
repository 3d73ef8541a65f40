#pragma once

// What the file-based harnesses share: the input as a file on disk, as the window's readers
// see one, and the chunks of a type the window would dispatch to a decoder.

#include "iff/ChunkRecord.h"
#include "iff/MemoryChunkSource.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Writes the bytes to this process's own scratch file (memory-backed where the system has
// one) and returns its path; every call replaces the previous contents.
const std::string& WriteInputFile(std::span<const std::uint8_t> bytes);

// The chunks of the table whose upper-cased type reads `upperType`, as the selection handler
// picks its preview.
std::vector<CIFFType> ChunksOfType(const std::vector<CIFFType>& table, std::string_view upperType);

// The chunk table of the file a memory source holds, as the window would read it.
std::vector<CIFFType> TableOf(const MemoryChunkSource& source);

// A record holding a copy of the bytes as its body.
CIFFType RecordOf(std::string type, std::span<const std::uint8_t> bytes);

// Ends the run loudly: the harness found a broken promise, not a sanitizer report.
[[noreturn]] void Fail(const char* what);

} // namespace fuzz

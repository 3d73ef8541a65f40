#pragma once

// The benchmarks' inputs, written with testkit into the temporary folder on first use and
// removed when the program ends. Every byte follows from the chunk's index, so each run
// measures the same files.

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace bench {

// Writes an IFF file chunk by chunk, so a file of hundreds of megabytes never sits in memory.
class StreamedIffFile {
public:
    explicit StreamedIffFile(const std::string& path);
    void Chunk(const testkit::ChunkSpec& chunk);
    // Flushes and syncs the file and reads it back, so later reads meet it in the page cache
    // as they would meet a file read from disk. Returns its size.
    std::int64_t Close();

private:
    std::string path_;
    std::ofstream out_;
    std::int64_t size_ = 0;
};

// Tells on the error stream which input is being written (the large ones take seconds).
void Announce(const std::string& what);

// A generated file and what the benchmarks need to know about it.
struct BenchFile {
    testkit::TempFile Temp;
    std::int64_t Size = 0;
    std::size_t Chunks = 0;

    [[nodiscard]] const std::string& Path() const { return Temp.Path(); }
};

// The floor of reading a file as `cat` does: one pass of 64 KiB reads into the same block.
// Returns the bytes read; -1 when the file cannot be opened.
std::int64_t ReadFileOnce(const std::string& path);

// The floor of dumping a file as text, as `xxd` does: the same pass, every 16 bytes printed to
// `out` as a line of the offset, the bytes in hex and as text. Returns the bytes read; -1 when
// the file cannot be opened.
std::int64_t HexDumpFileOnce(const std::string& path, std::ostream& out);

// The body of a floor benchmark: `file` read once (ReadFileOnce) in every iteration.
void ReadOnceEachIteration(benchmark::State& state, const BenchFile& file);

// The floor of reading a file into memory: the same pass, each block copied on into a buffer
// of the file's size.
// Returns the bytes read, at most `capacity`; -1 when the file cannot be opened.
std::int64_t ReadFileInto(const std::string& path, std::uint8_t* buffer, std::int64_t capacity);

// The same into a new buffer; an empty one when the file cannot be opened.
struct WholeFile {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::int64_t Size = 0;
};
WholeFile ReadWholeFile(const std::string& path);

// A chunk of a kind the viewer only lists (behaviour, object data, ...), `bodySize` bytes.
testkit::ChunkSpec FillerChunk(std::size_t index, std::size_t bodySize);

// Body sizes as in the game's object files: mostly a few hundred bytes, some kilobytes.
std::size_t SmallBodySize(std::size_t index);
// Behaviour code, object data and short string tables: 16 to 400 bytes.
std::size_t TinyBodySize(std::size_t index);

// The body size of filler chunk `index` of the 100,000-chunk file: 2 to 8.6 KB.
std::size_t LargeBodySize(std::size_t index);

// 20,000 chunks of SmallBodySize (about 17 MB); the last one, LastChunkType LastChunkId,
// occurs nowhere before it.
const BenchFile& LookupFile();
// The same with behaviour-sized bodies only, 16 to 400 bytes (about 6 MB).
const BenchFile& TinyLookupFile();
inline constexpr std::size_t LookupChunks = 20'000;
inline constexpr const char* LastChunkType = "GLOB";
inline constexpr std::int32_t LastChunkId = 4242;

} // namespace bench

/*
 * Carries fuzz input to code that wants a path, a chunk table or a single record, and turns a
 * failed check into a crash. The first write sets up one scratch path for the whole process, so a
 * caller must finish with one input before writing the next. Selecting chunks and building records
 * touch memory alone.
 */
#include "FuzzInput.h"

#include "iff/ChunkTable.h"
#include "iff/ChunkType.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

namespace {

std::string ScratchPath() {
    const std::filesystem::path shm("/dev/shm");
    // With an error code, a missing /dev/shm gives false instead of throwing.
    std::error_code ignored;
    const auto folder =
        std::filesystem::is_directory(shm, ignored) ? shm : std::filesystem::temp_directory_path();
    // The process ID keeps parallel runs from overwriting each other's input.
    return (folder / ("chunkscope-fuzz-" + std::to_string(::getpid()) + ".iff")).string();
}

// Removes the scratch file when the process ends normally.
struct ScratchFile {
    std::string Path = ScratchPath();
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(Path.c_str()); }
};

} // namespace

const std::string& WriteInputFile(std::span<const std::uint8_t> bytes) {
    static const ScratchFile scratch;
    std::ofstream out(scratch.Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a write that fails only then.
    out.close();
    if (!out) {
        Fail("cannot write the scratch file");
    }
    return scratch.Path;
}

std::vector<CIFFType> ChunksOfType(const std::vector<CIFFType>& table, std::string_view upperType) {
    std::vector<CIFFType> chunks;
    for (const CIFFType& chunk : table) {
        if (HasChunkType(chunk, upperType)) {
            chunks.push_back(chunk);
        }
    }
    return chunks;
}

std::vector<CIFFType> TableOf(const MemoryChunkSource& source) {
    MemoryBytes bytes(source.FileBytes());
    return ReadChunkTable(bytes);
}

CIFFType RecordOf(std::string type, std::span<const std::uint8_t> bytes) {
    CIFFType record;
    record.Type = std::move(type);
    record.Data = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    // Size counts the header too, DataSize the body alone.
    record.Size = static_cast<std::int32_t>(bytes.size() + ChunkHeaderSize);
    record.DataSize = static_cast<std::int32_t>(bytes.size());
    return record;
}

void Fail(const char* what) {
    std::fprintf(stderr, "harness check failed: %s\n", what);
    // Aborting runs no static destructors, so a scratch file stays behind with the failing input.
    std::abort();
}

} // namespace fuzz

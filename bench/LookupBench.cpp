// Lookup: FindChunk for the last of 20,000 chunks against bare loops that only walk the headers.

#include "BenchFiles.h"
#include "GoalTable.h"
#include "iff/ChunkLookup.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Times FindChunk on the last chunk of a file next to two loops that read the chunk heads and skip
// the bodies. Both loops start at offset 64, decode each big-endian size and hop by it until type
// and id match. The templates bind a file and a walk at compile time, so each benchmark is a plain
// function pointer. Registration and goals run while namespace-scope constants are initialised,
// and they are tied together only by their name strings.
std::uint32_t BigEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Most significant byte first: 00 00 01 2C gives 1 * 256 + 44 = 300.
        value = value << 8U | bytes[i];
    }
    return value;
}

bool IsWanted(const std::uint8_t* head) {
    // The two id bytes are read unsigned, so only a wanted id from 0 to 65535 can match.
    return BigEndian(head + 8, 2) == static_cast<std::uint32_t>(bench::LastChunkId) &&
           std::memcmp(head, bench::LastChunkType, 4) == 0;
}

// The offset of the wanted chunk, found with one 10-byte read per chunk; -1 when missing.
std::int64_t WalkWithSmallReads(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::int64_t position = 64;
    std::array<std::uint8_t, 10> head{};
    // A failed open also ends here: pread on descriptor -1 returns -1, and the result is -1 as for
    // a missing chunk.
    while (::pread(descriptor, head.data(), head.size(), position) ==
           static_cast<ssize_t>(head.size())) {
        const std::uint32_t size = BigEndian(head.data() + 4, 4);
        // Without the lower bound, a size of 0 would leave the position unchanged and the loop
        // would never end.
        if (size < 76 || size > 0x7FFFFFFFU) {
            break;
        }
        if (IsWanted(head.data())) {
            ::close(descriptor);
            return position;
        }
        position += size;
    }
    ::close(descriptor);
    return -1;
}

// The same walk over 64 KiB blocks: a read only when the next header is not in the block.
std::int64_t WalkWithBlockReads(const std::string& path) {
    constexpr std::size_t BlockSize = 64 * 1024;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> block(BlockSize);
    std::int64_t blockStart = 0;
    std::int64_t blockEnd = 0;
    std::int64_t position = 64;
    while (true) {
        // True on the first pass, as 74 > 0. Later, with a block ending at 65,600 and a head at
        // 65,595, the next read starts at 65,595, so no head is split between blocks.
        if (position + 10 > blockEnd) {
            const ssize_t got = ::pread(descriptor, block.data(), BlockSize, position);
            if (got < 10) {
                break;
            }
            blockStart = position;
            blockEnd = position + got;
        }
        // The position only grows, so it is never before blockStart, and the test above leaves at
        // least 10 bytes here.
        const std::uint8_t* head = block.data() + (position - blockStart);
        const std::uint32_t size = BigEndian(head + 4, 4);
        if (size < 76 || size > 0x7FFFFFFFU) {
            break;
        }
        if (IsWanted(head)) {
            ::close(descriptor);
            return position;
        }
        position += size;
    }
    ::close(descriptor);
    return -1;
}

using FileOf = const bench::BenchFile& (*)();

template <FileOf File> void FindLastChunk(benchmark::State& state) {
    // Fetched before the loop, so that whatever File() does is not timed.
    const auto& file = File();
    for (auto _ : state) {
        const CIFFType found = FindChunk(file.Path(), bench::LastChunkType, bench::LastChunkId);
        if (found.Type != bench::LastChunkType) {
            state.SkipWithError("the last chunk was not found");
            break;
        }
        benchmark::DoNotOptimize(found.Data.get());
    }
    // The wanted chunk is the last, so one iteration counts as passing all chunks and the rate
    // reads as chunks per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(file.Chunks));
    state.counters["file_bytes"] = static_cast<double>(file.Size);
}

template <FileOf File, std::int64_t (*Walk)(const std::string&)>
void BareLoop(benchmark::State& state) {
    const auto& file = File();
    for (auto _ : state) {
        const std::int64_t offset = Walk(file.Path());
        if (offset < 0) {
            state.SkipWithError("the last chunk was not found");
            break;
        }
        benchmark::DoNotOptimize(offset);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(file.Chunks));
}

void Register(const std::string& name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

const bool registered = [] {
    using bench::LookupFile;
    using bench::TinyLookupFile;
    Register("Lookup/FindChunkLast", FindLastChunk<LookupFile>);
    Register("Lookup/BareLoopBlockReads", BareLoop<LookupFile, WalkWithBlockReads>);
    Register("Lookup/BareLoop10ByteReads", BareLoop<LookupFile, WalkWithSmallReads>);
    Register("Lookup/Tiny/FindChunkLast", FindLastChunk<TinyLookupFile>);
    Register("Lookup/Tiny/BareLoopBlockReads", BareLoop<TinyLookupFile, WalkWithBlockReads>);
    Register("Lookup/Tiny/BareLoop10ByteReads", BareLoop<TinyLookupFile, WalkWithSmallReads>);
    return true;
}();

const bool blockGoal = bench::AddRatioGoal(
    "Lookup: FindChunk, last of 20,000 (17 MB; floor: header walk with 64 KiB reads)",
    "Lookup/FindChunkLast", "Lookup/BareLoopBlockReads", 2.0, 1e-3);
const bool smallGoal = bench::AddRatioGoal(
    "Lookup: FindChunk, last of 20,000 (17 MB; floor: one 10-byte read per chunk)",
    "Lookup/FindChunkLast", "Lookup/BareLoop10ByteReads", 2.0, 1e-3);
const bool tinyGoal = bench::AddRatioGoal(
    "Lookup: FindChunk, last of 20,000 small chunks (6 MB; floor: 64 KiB reads)",
    "Lookup/Tiny/FindChunkLast", "Lookup/Tiny/BareLoopBlockReads", 2.0, 1e-3);

} // namespace

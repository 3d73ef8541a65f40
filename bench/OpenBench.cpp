// Open: the chunk table of a 514 MiB file of 100,000 chunks against reading the same file into
// one buffer and against reading it once as `cat` does, and the peak memory of both against
// the file's size.

#include "BenchObjects.h"
#include "ChildProcess.h"
#include "GoalTable.h"
#include "iff/ChunkIndex.h"
#include "iff/ChunkTable.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
#include <optional>

namespace {

using bench::LargeTableFile;

// Fresh memory: every iteration gets its pages from the system, as the first open of a run
// does; that is where most of the time of both goes.
void ReadTable(benchmark::State& state) {
    const auto& file = LargeTableFile();
    for (auto _ : state) {
        auto table = ReadChunkTable(file.Path());
        benchmark::DoNotOptimize(table.data());
        if (table.size() != file.Chunks) {
            state.SkipWithError("the table misses chunks");
            break;
        }
        // Releasing the table is the next open's cost, not this one's.
        state.PauseTiming();
        table = {};
        ::malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
}

void ReadWholeFileFloor(benchmark::State& state) {
    const auto& file = LargeTableFile();
    for (auto _ : state) {
        auto whole = bench::ReadWholeFile(file.Path());
        benchmark::DoNotOptimize(whole.Bytes.get());
        if (whole.Size != file.Size) {
            state.SkipWithError("short read");
            break;
        }
        // Handed back to the system as the table's memory is: after the table, the heap can
        // hold the whole buffer, and its pages would stay resident from one read to the next.
        state.PauseTiming();
        whole = {};
        ::malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
}

// The floor of any one pass over the file: 64 KiB reads into the same block, as `cat` does.
void ReadOnceFloor(benchmark::State& state) {
    bench::ReadOnceEachIteration(state, LargeTableFile());
}

// What the window's Open adds to the table: the lookup index of its 100,000 chunks.
void IndexFromTable(benchmark::State& state) {
    const auto table = ReadChunkTable(LargeTableFile().Path());
    for (auto _ : state) {
        const ChunkIndex index = ChunkIndex::FromTable(table);
        if (index.ChunkCount() != table.size()) {
            state.SkipWithError("the index misses chunks");
            break;
        }
    }
}

// Reused memory: the heap keeps the pages of the previous table, and the floor reads into a
// buffer whose pages are already there, so the figures show the reading alone.
void ReadTableReusingMemory(benchmark::State& state) {
    const auto& file = LargeTableFile();
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ReadChunkTable(file.Path());
    for (auto _ : state) {
        auto table = ReadChunkTable(file.Path());
        benchmark::DoNotOptimize(table.data());
        if (table.size() != file.Chunks) {
            state.SkipWithError("the table misses chunks");
            break;
        }
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
    }
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    ::malloc_trim(0);
    state.SetBytesProcessed(state.iterations() * file.Size);
}

void ReadIntoTouchedBufferFloor(benchmark::State& state) {
    const auto& file = LargeTableFile();
    const auto size = static_cast<std::size_t>(file.Size);
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::memset(buffer.get(), 0, size);
    for (auto _ : state) {
        const std::int64_t read = bench::ReadFileInto(file.Path(), buffer.get(), file.Size);
        benchmark::DoNotOptimize(buffer.get());
        if (read != file.Size) {
            state.SkipWithError("short read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
}

void PeakMemoryOfOpen(benchmark::State& state) {
    const auto& file = LargeTableFile();
    bench::CountPeaks(state, CHUNKSCOPE_PEAK_RSS, {"table", "read"}, file.Path(), file.Size);
}

BENCHMARK(ReadTable)
    ->Name("Open/ReadChunkTable")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(ReadWholeFileFloor)
    ->Name("Open/ReadWholeFile")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(ReadOnceFloor)
    ->Name("Open/ReadOnce64KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(IndexFromTable)
    ->Name("Open/IndexFromTable")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ReadTableReusingMemory)
    ->Name("Open/ReadChunkTableReusedMemory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(ReadIntoTouchedBufferFloor)
    ->Name("Open/ReadIntoTouchedBuffer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(PeakMemoryOfOpen)
    ->Name("Open/PeakMemory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

const bool timeGoal =
    bench::AddRatioGoal("Open: ReadChunkTable, 100,000 chunks, 514 MiB, fresh memory",
                        "Open/ReadChunkTable", "Open/ReadWholeFile", 1.3);
const bool onceRow =
    bench::AddRatioRow("Open: the same against reading the file once through one 64 KiB block",
                       "Open/ReadChunkTable", "Open/ReadOnce64KiB");
const bool indexRow = bench::AddRatioRow("Open: the lookup index the window makes from that table",
                                         "Open/IndexFromTable", "Open/ReadChunkTable");
const bool reusedGoal =
    bench::AddRatioGoal("Open: the same with the memory of the previous open reused",
                        "Open/ReadChunkTableReusedMemory", "Open/ReadIntoTouchedBuffer", 1.3);

const bool memoryGoal =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto found = results.find("Open/PeakMemory");
        if (found == results.end()) {
            return std::nullopt;
        }
        const auto& m = found->second;
        const double file = m.Counter("file bytes");
        const double limit = 1.1 * file + 32.0 * 1024 * 1024;
        const double peak = m.Counter("table peak bytes");
        return bench::GoalRow{
            "Open: peak memory (whole process)",
            bench::FormatMiB(peak) + " (" + bench::FormatRatio(peak / file) + " of the file)",
            "file " + bench::FormatMiB(file) + "; whole-file read " +
                bench::FormatMiB(m.Counter("read peak bytes")),
            "within 1.1 × file + 32 MiB = " + bench::FormatMiB(limit), bench::YesNo(peak <= limit)};
    });

} // namespace

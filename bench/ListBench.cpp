// `--list` of the 100,000-chunk file: inside this process (ListFile writing into a stream
// that drops its text) and as the real `chunkscope --list FILE > /dev/null`, each against
// reading the file once through one 64 KiB block in the same way (in this process, and as a
// process of its own, as cat does), the process also against a plain C walk printing the same
// lines (chunkscope_list_floor), and the peak memory of listing against that of the one pass.

#include "BenchObjects.h"
#include "ChildProcess.h"
#include "DiscardingStream.h"
#include "GoalTable.h"
#include "console/CommandLine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using bench::LargeTableFile;

void ListInProcess(benchmark::State& state) {
    const auto& file = LargeTableFile();
    bench::DiscardingStream nowhere;
    for (auto _ : state) {
        if (ListFile(file.Path(), nowhere, nowhere) != 0) {
            state.SkipWithError("the listing failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
}

void ReadOnceFloor(benchmark::State& state) {
    bench::ReadOnceEachIteration(state, LargeTableFile());
}

// Every iteration runs one process to its end; the time is its whole life as seen from here.
void RunProcess(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        if (bench::RunDiscardingOutput(arguments) != 0) {
            state.SkipWithError(("could not run " + arguments.front()).c_str());
            break;
        }
    }
}

void ListProcess(benchmark::State& state) {
    RunProcess(state, {CHUNKSCOPE_BINARY, "--list", LargeTableFile().Path()});
}

void ReadOnceProcessFloor(benchmark::State& state) {
    RunProcess(state, {CHUNKSCOPE_PEAK_RSS, "read-once", LargeTableFile().Path()});
}

// A plain C walk of the same headers printing the same lines: the floor of the listing itself.
void PlainWalkProcessFloor(benchmark::State& state) {
    RunProcess(state, {CHUNKSCOPE_LIST_FLOOR, LargeTableFile().Path()});
}

void PeakMemoryOfList(benchmark::State& state) {
    const auto& file = LargeTableFile();
    bench::CountPeaks(state, CHUNKSCOPE_PEAK_RSS, {"list", "read-once"}, file.Path(), file.Size);
}

BENCHMARK(ListInProcess)
    ->Name("List/ListFile")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(ReadOnceFloor)
    ->Name("List/ReadOnce64KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(ListProcess)
    ->Name("List/Process")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(ReadOnceProcessFloor)
    ->Name("List/ReadOnceProcess")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(PlainWalkProcessFloor)
    ->Name("List/PlainWalkProcess")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(PeakMemoryOfList)
    ->Name("List/PeakMemory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

const bool inProcessGoal =
    bench::AddRatioGoal("List: ListFile of the 100,000-chunk file, text dropped (in process)",
                        "List/ListFile", "List/ReadOnce64KiB", 3.0);
const bool processGoal =
    bench::AddRatioGoal("List: `chunkscope --list FILE > /dev/null`, whole process", "List/Process",
                        "List/ReadOnceProcess", 3.0);

const bool plainWalkGoal =
    bench::AddRatioGoal("List: `chunkscope --list FILE > /dev/null` against a plain C walk "
                        "printing the same lines, whole processes",
                        "List/Process", "List/PlainWalkProcess", 1.3);

const bool memoryRow =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto found = results.find("List/PeakMemory");
        if (found == results.end()) {
            return std::nullopt;
        }
        const auto& m = found->second;
        const double file = m.Counter("file bytes");
        const double peak = m.Counter("list peak bytes");
        return bench::GoalRow{"List: peak memory (ListFile in a process of its own)",
                              bench::FormatMiB(peak) + " (" + bench::FormatRatio(peak / file) +
                                  " of the file)",
                              "file " + bench::FormatMiB(file) + "; one pass " +
                                  bench::FormatMiB(m.Counter("read-once peak bytes")),
                              "- (report)", "-"};
    });

} // namespace

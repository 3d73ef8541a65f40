// Composing: the demo's house, the stress object behind 4,986 chunks and the same object at
// the end of the 100,000-chunk file, looked up as a selection in the window does (through
// the file's index, made once and kept), with the share of the time its lookups take. A
// timing source around the real one measures the lookups inside each composition and records
// them, so they can also be replayed on their own.

#include "BenchObjects.h"
#include "GoalTable.h"
#include "TimedChunkSource.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/FileChunkSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using bench::TimedChunkSource;

// A file and the ID of its DGRP chunk.
struct ComposeInput {
    std::string Path;
    std::int32_t Id;
};

// The house of the demo file the build writes.
constexpr std::int32_t DemoHouseId = 100;

ComposeInput DemoHouse() {
    return {CHUNKSCOPE_DEMO_FILE, DemoHouseId};
}

ComposeInput StressObject() {
    return {bench::StressDrawGroupFile().Path(), bench::ObjectDrawGroupId};
}

ComposeInput LargeFileObject() {
    return {bench::LargeTableFile().Path(), bench::ObjectDrawGroupId};
}

// The file's index as the window keeps it, and the draw group chunk found through it.
struct IndexedInput {
    explicit IndexedInput(const ComposeInput& input) : Index(input.Path) {
        FileLookupSource lookups(Index);
        Chunk = lookups.Find("DGRP", input.Id);
    }
    FileChunkIndex Index;
    CIFFType Chunk;
};

double Seconds(TimedChunkSource::Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

template <ComposeInput (*Input)()> void Compose(benchmark::State& state) {
    IndexedInput input(Input());
    const int passesBefore = input.Index.Passes();
    std::uint32_t groups = 0;
    std::size_t lookups = 0;
    TimedChunkSource::Clock::duration inLookups{};
    const auto start = TimedChunkSource::Clock::now();
    for (auto _ : state) {
        FileLookupSource source(input.Index);
        TimedChunkSource timed(source);
        const CDGRPChunk decoded = DecodeDGRPChunk(timed, input.Chunk);
        if (decoded.GroupCount == 0) {
            state.SkipWithError("the draw group chunk did not decode");
            return;
        }
        groups = decoded.GroupCount;
        lookups = timed.Lookups().size();
        inLookups += timed.Spent();
        benchmark::DoNotOptimize(decoded.DrawGroups.data());
    }
    const auto total = TimedChunkSource::Clock::now() - start;
    state.counters["groups"] = groups;
    state.counters["lookups"] = static_cast<double>(lookups);
    state.counters["lookup_share"] = Seconds(inLookups) / Seconds(total);
    state.counters["index_passes"] = input.Index.Passes() - passesBefore;
}

// The lookups of one composition alone, each through a new source on the kept index.
template <ComposeInput (*Input)()> void LookupsAlone(benchmark::State& state) {
    IndexedInput input(Input());
    std::vector<TimedChunkSource::Lookup> lookups;
    {
        FileLookupSource source(input.Index);
        TimedChunkSource timed(source);
        DecodeDGRPChunk(timed, input.Chunk);
        lookups = timed.Lookups();
    }
    for (auto _ : state) {
        FileLookupSource source(input.Index);
        for (const auto& [type, id] : lookups) {
            const CIFFType found = source.Find(type, id);
            benchmark::DoNotOptimize(found.Data.get());
        }
    }
    state.counters["lookups"] = static_cast<double>(lookups.size());
}

// Through the entry point that takes the file name: a new index of the file for every decode.
template <ComposeInput (*Input)()> void ComposeByName(benchmark::State& state) {
    const ComposeInput input = Input();
    const IndexedInput indexed(input);
    for (auto _ : state) {
        const CDGRPChunk decoded = DecodeDGRPChunk(input.Path, indexed.Chunk);
        if (decoded.GroupCount == 0) {
            state.SkipWithError("the draw group chunk did not decode");
            return;
        }
        benchmark::DoNotOptimize(decoded.DrawGroups.data());
    }
}

template <ComposeInput (*Input)()> void Register(const std::string& name) {
    benchmark::RegisterBenchmark(("Compose/" + name).c_str(), Compose<Input>)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Compose/" + name + "Lookups").c_str(), LookupsAlone<Input>)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Compose/" + name + "ByName").c_str(), ComposeByName<Input>)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

const bool registered = [] {
    Register<DemoHouse>("DemoHouse");
    Register<StressObject>("Stress");
    Register<LargeFileObject>("Large");
    return true;
}();

// Compose figures have no goal of their own (the window's selections have): the row shows
// the time per group, the lookups' share and the cost of indexing the file for every decode.
bench::GoalCheck ComposeRow(std::string figure, std::string name) {
    return [=](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto m = results.find(name);
        const auto l = results.find(name + "Lookups");
        const auto n = results.find(name + "ByName");
        if (m == results.end() || l == results.end() || n == results.end()) {
            return std::nullopt;
        }
        const double groups = m->second.Counter("groups");
        const double share = l->second.Seconds / m->second.Seconds;
        return bench::GoalRow{
            figure + " (" + std::to_string(static_cast<int>(groups)) + " groups)",
            bench::FormatSpread(m->second) + " per chunk, " +
                bench::FormatSeconds(m->second.Seconds / groups) + " per group; by file name " +
                bench::FormatSpread(n->second),
            "its " + std::to_string(static_cast<int>(m->second.Counter("lookups"))) +
                " lookups alone " + bench::FormatSeconds(l->second.Seconds) + " = " +
                bench::FormatPercent(share) + " (timed inside: " +
                bench::FormatPercent(m->second.Counter("lookup_share")) + "; index passes " +
                std::to_string(static_cast<int>(m->second.Counter("index_passes"))) + ")",
            "- (report)", "-"};
    };
}

const bool demoRow = bench::AddGoal(ComposeRow("Compose: the demo house", "Compose/DemoHouse"));
const bool stressRow =
    bench::AddGoal(ComposeRow("Compose: 5,000-chunk file, 8 entries a group", "Compose/Stress"));
const bool largeRow = bench::AddGoal(
    ComposeRow("Compose: the same object at the end of 100,000 chunks", "Compose/Large"));

} // namespace

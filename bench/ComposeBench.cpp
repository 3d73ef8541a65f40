// Composing: the demo's house and the 5,000-chunk stress object, with the share of the time
// spent in chunk lookups. The link routes every FindChunk call of this program through
// TimedFindChunk below (--wrap), which times the calls inside a real composition and records
// them, so they can also be replayed on their own.

#include "BenchObjects.h"
#include "GoalTable.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/ChunkLookup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

struct LookupLog {
    bool Recording = false;
    std::vector<std::pair<std::string, std::int32_t>> Calls;
    Clock::duration Spent{};
};

LookupLog& Log() {
    static LookupLog log;
    return log;
}

} // namespace

CIFFType RealFindChunk(const std::string& fileName, const std::string& type,
                       std::int32_t id) __asm__("__real_" CHUNKSCOPE_FIND_CHUNK_SYMBOL);
CIFFType TimedFindChunk(const std::string& fileName, const std::string& type,
                        std::int32_t id) __asm__("__wrap_" CHUNKSCOPE_FIND_CHUNK_SYMBOL);

CIFFType TimedFindChunk(const std::string& fileName, const std::string& type, std::int32_t id) {
    LookupLog& log = Log();
    const auto start = Clock::now();
    CIFFType found = RealFindChunk(fileName, type, id);
    log.Spent += Clock::now() - start;
    if (log.Recording) {
        log.Calls.emplace_back(type, id);
    }
    return found;
}

namespace {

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

CIFFType DrawGroupChunk(const ComposeInput& input) {
    return FindChunk(input.Path, "DGRP", input.Id);
}

// The lookups one composition makes, in order.
std::vector<std::pair<std::string, std::int32_t>> RecordLookups(const std::string& path,
                                                                const CIFFType& chunk) {
    LookupLog& log = Log();
    log.Calls.clear();
    log.Recording = true;
    const CDGRPChunk decoded = DecodeDGRPChunk(path, chunk);
    log.Recording = false;
    return std::move(log.Calls);
}

template <ComposeInput (*Input)()> void Compose(benchmark::State& state) {
    const ComposeInput input = Input();
    const CIFFType chunk = DrawGroupChunk(input);
    const auto lookups = RecordLookups(input.Path, chunk);
    std::uint32_t groups = 0;
    Log().Spent = {};
    const auto start = Clock::now();
    for (auto _ : state) {
        const CDGRPChunk decoded = DecodeDGRPChunk(input.Path, chunk);
        if (decoded.GroupCount == 0) {
            state.SkipWithError("the draw group chunk did not decode");
            return;
        }
        groups = decoded.GroupCount;
        benchmark::DoNotOptimize(decoded.DrawGroups.data());
    }
    const auto total = Clock::now() - start;
    state.counters["groups"] = groups;
    state.counters["lookups"] = static_cast<double>(lookups.size());
    state.counters["lookup_share"] =
        std::chrono::duration<double>(Log().Spent) / std::chrono::duration<double>(total);
}

template <ComposeInput (*Input)()> void LookupsAlone(benchmark::State& state) {
    const ComposeInput input = Input();
    const auto lookups = RecordLookups(input.Path, DrawGroupChunk(input));
    for (auto _ : state) {
        for (const auto& [type, id] : lookups) {
            const CIFFType found = FindChunk(input.Path, type, id);
            benchmark::DoNotOptimize(found.Data.get());
        }
    }
    state.counters["lookups"] = static_cast<double>(lookups.size());
}

BENCHMARK(Compose<DemoHouse>)
    ->Name("Compose/DemoHouse")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(LookupsAlone<DemoHouse>)
    ->Name("Compose/DemoHouseLookups")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(Compose<StressObject>)
    ->Name("Compose/Stress")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(LookupsAlone<StressObject>)
    ->Name("Compose/StressLookups")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Compose figures have no goal: the row shows the time per group and the lookups' share.
bench::GoalCheck ComposeRow(std::string figure, std::string name) {
    return [=](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto m = results.find(name);
        const auto l = results.find(name + "Lookups");
        if (m == results.end() || l == results.end()) {
            return std::nullopt;
        }
        const double groups = m->second.Counter("groups");
        const double share = l->second.Seconds / m->second.Seconds;
        return bench::GoalRow{
            figure + " (" + std::to_string(static_cast<int>(groups)) + " groups)",
            bench::FormatSeconds(m->second.Seconds) + " per chunk, " +
                bench::FormatSeconds(m->second.Seconds / groups) + " per group",
            "its " + std::to_string(static_cast<int>(m->second.Counter("lookups"))) +
                " lookups alone " + bench::FormatSeconds(l->second.Seconds) + " = " +
                bench::FormatPercent(share) +
                " (timed inside: " + bench::FormatPercent(m->second.Counter("lookup_share")) + ")",
            "- (report)", "-"};
    };
}

const bool demoRow = bench::AddGoal(ComposeRow("Compose: the demo house", "Compose/DemoHouse"));
const bool stressRow =
    bench::AddGoal(ComposeRow("Compose: 5,000-chunk file, 8 entries a group", "Compose/Stress"));

} // namespace

// Archives: the manifest of a 2 GB archive of 20,000 entries against reading the manifest's
// bytes once, an IFF entry at the end of such an archive opened against the same file
// extracted, and a game folder of 40 archives and 2,000 loose files against a bare walk that
// reads the same bytes.

#include "BenchArchives.h"
#include "BenchFiles.h"
#include "GoalTable.h"
#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "archive/GameFolder.h"
#include "iff/ChunkIndex.h"
#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"
#include "iff/Windows1252.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::BenchArchive;
using bench::GameFolderTree;
using bench::LargeArchive;
using bench::LittleEndian32;
using bench::ReadManifestBytes;
using bench::ReadToEnd;

// Time spent in the kernel and in the program, from the start of a benchmark.
class CpuClock {
public:
    // The totals of getrusage run from the start of the process and cover all its threads, so the
    // constructor takes a snapshot for Report to subtract. Build the clock after the fixture is
    // written, or that work counts too.
    CpuClock() { ::getrusage(RUSAGE_SELF, &start_); }
    void Report(benchmark::State& state) const {
        rusage now{};
        ::getrusage(RUSAGE_SELF, &now);
        const double system = Seconds(now.ru_stime) - Seconds(start_.ru_stime);
        const double user = Seconds(now.ru_utime) - Seconds(start_.ru_utime);
        // The share of processor time spent in the kernel: 0.3 s of system time and 0.1 s of user
        // time give 0.75. Time spent waiting for the disk is in neither number.
        state.counters["system_share"] = system / (system + user);
    }

private:
    static double Seconds(const timeval& time) {
        // Whole seconds and microseconds come in separate fields: 2 s and 500,000 us give 2.5.
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    }
    rusage start_{};
};

// Fresh memory: the heap gives its pages back between iterations, as before the first
// archive a run opens; the floor's buffer is a new one each time.
void FreshMemory(benchmark::State& state) {
    // The clock stands still while the pages go back, but the page faults of the next iteration
    // are timed. Call this after the iteration's own memory is freed, since malloc_trim can't
    // return blocks still in use.
    state.PauseTiming();
    ::malloc_trim(0);
    state.ResumeTiming();
}

// Reused memory: the heap keeps the pages of the previous manifest, and the floor reads into
// a buffer whose pages are already there, so the figures show the reading alone.
class ReusedMemory {
public:
    // The first setting lets up to 1 GiB of free memory stay at the top of the heap; the second
    // asks for blocks below 256 MiB to come from the heap rather than from a mapping of their own,
    // which would be unmapped when freed.
    ReusedMemory() { ::mallopt(M_TRIM_THRESHOLD, 1 << 30), ::mallopt(M_MMAP_THRESHOLD, 1 << 28); }
    // A copy would put the thresholds back as soon as it was destroyed, while the original still
    // counted on them.
    ReusedMemory(const ReusedMemory&) = delete;
    ReusedMemory& operator=(const ReusedMemory&) = delete;
    // The settings hold for the whole process, so they are put back here, and the kept pages are
    // trimmed so that a later benchmark doesn't start with them.
    ~ReusedMemory() {
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ::malloc_trim(0);
    }
};

void ReadManifest(benchmark::State& state, bool reuseMemory) {
    // The first call writes the archive, so it has to stay ahead of the timed loop.
    const auto& archive = LargeArchive();
    // Held outside the loop, so the settings last for all iterations and are undone when the
    // function returns. The object is built in place, as it can't be copied.
    const std::optional<ReusedMemory> reused =
        reuseMemory ? std::make_optional<ReusedMemory>() : std::nullopt;
    for (auto _ : state) {
        {
            // The inner block destroys the manifest before FreshMemory trims the heap; its
            // destruction is therefore part of the measured time.
            const FarManifest manifest = ReadFarManifest(archive.Path());
            // The count is compared first, so back() is reached only with all 20,000 entries
            // present. An undamaged last entry shows that the read got through to the end.
            if (manifest.Entries.size() != archive.Entries || manifest.Entries.back().Damaged()) {
                state.SkipWithError("the manifest misses entries");
                // SkipWithError doesn't leave the loop by itself, hence the break.
                break;
            }
            benchmark::DoNotOptimize(manifest.Entries.data());
        }
        if (!reuseMemory) {
            FreshMemory(state);
        }
    }
    // The manifest runs from its offset to the end of the file, so this counts about 1 MB an
    // iteration and not the 2 GB of the archive.
    state.SetBytesProcessed(state.iterations() * (archive.Size - archive.ManifestOffset));
}

// Listed: every name also turned into the UTF-8 text a list shows and filters.
void ReadAndListManifest(benchmark::State& state) {
    const auto& archive = LargeArchive();
    for (auto _ : state) {
        {
            const FarManifest manifest = ReadFarManifest(archive.Path());
            std::vector<std::string> names;
            // Reserved up front, so that growing the vector doesn't add to the cost of the
            // conversions.
            names.reserve(manifest.Entries.size());
            for (const FarEntry& entry : manifest.Entries) {
                names.push_back(Windows1252ToUtf8(manifest.Name(entry)));
            }
            if (names.size() != archive.Entries) {
                state.SkipWithError("the listing misses entries");
                break;
            }
            benchmark::DoNotOptimize(names.data());
        }
        FreshMemory(state);
    }
}

// Takes the same choice of memory as ReadManifest, so that each goal compares two benchmarks that
// meet the same page faults.
void ReadManifestBytesFloor(benchmark::State& state, bool reuseMemory) {
    const auto& archive = LargeArchive();
    const auto size = static_cast<std::size_t>(archive.Size - archive.ManifestOffset);
    // make_unique zeroes the buffer, which touches its pages before the clock starts. The one for
    // overwrite in the loop leaves them untouched, so their page faults fall into the timed read.
    auto touched = std::make_unique<std::uint8_t[]>(size);
    for (auto _ : state) {
        {
            auto fresh =
                reuseMemory ? nullptr : std::make_unique_for_overwrite<std::uint8_t[]>(size);
            const std::int64_t read =
                ReadManifestBytes(archive, reuseMemory ? touched.get() : fresh.get());
            benchmark::DoNotOptimize(fresh.get());
            // ReadToEnd returns the same way on an error as at the end of the file, so only the
            // byte count shows a failed read.
            if (read != archive.Size - archive.ManifestOffset) {
                state.SkipWithError("short read");
                break;
            }
        }
        if (!reuseMemory) {
            FreshMemory(state);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// What the window does when a file is chosen: its kind, its summary, its chunk table with the
// bodies, the index of its lookups; in fresh memory each time, as the first open of a run.
void OpenAsTheWindowDoes(benchmark::State& state, const FileSpan& file) {
    for (auto _ : state) {
        // The kind is checked first; for anything but an IFF file the summary isn't read at all.
        if (ReadFileKind(file) != FileKind::Iff || !ReadFileSummary(file).Accepted) {
            state.SkipWithError("not an IFF file");
            break;
        }
        auto table = ReadChunkTable(file);
        const ChunkIndex index = ChunkIndex::FromTable(table);
        benchmark::DoNotOptimize(&index);
        // The archive entry and the extracted file hold the same bytes, so one expected count
        // serves both benchmarks.
        if (table.size() != bench::LookupChunks) {
            state.SkipWithError("the table misses chunks");
            break;
        }
        state.PauseTiming();
        // Emptying the table with the clock stopped keeps the release of its chunks out of the
        // figure. It must come before malloc_trim, which gives back only what is already free.
        table = {};
        ::malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bench::LookupFile().Size);
}

void OpenEntry(benchmark::State& state) {
    // The argument is evaluated before the call, so writing the archive on first use stays outside
    // the timed loop.
    OpenAsTheWindowDoes(state, bench::LargeArchiveWithEntry().Entry);
}

void OpenExtractedFile(benchmark::State& state) {
    // The temporary span lives until the call returns, so the reference to it holds for the whole
    // loop.
    OpenAsTheWindowDoes(state, FileSpan::WholeFile(bench::LookupFile().Path()));
}

void ListFolder(benchmark::State& state) {
    const auto& folder = GameFolderTree();
    // Started after GameFolderTree has written the folder, so the share describes the listing
    // alone.
    const CpuClock clock;
    for (auto _ : state) {
        const GameFolder listing = ListGameFolder(folder.Path());
        // 40 x 500 entries and 2,000 loose files make 22,000 rows: a loose file named like an
        // entry must still have a row of its own, next to that entry's.
        if (listing.Files.size() != folder.Entries + folder.LooseFiles ||
            !listing.Problems.empty()) {
            state.SkipWithError("the listing misses files");
            break;
        }
        benchmark::DoNotOptimize(listing.Files.data());
    }
    clock.Report(state);
}

// The floor: a bare walk of the folder, reading each file's first bytes and each archive's
// manifest once.
void WalkAndReadFloor(benchmark::State& state) {
    const auto& folder = GameFolderTree();
    const CpuClock clock;
    for (auto _ : state) {
        std::size_t archives = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const int descriptor = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            std::array<std::uint8_t, 34> head{};
            const ssize_t got = ::pread(descriptor, head.data(), head.size(), 0);
            // The manifest's offset is in bytes 12 to 15, so a shorter read can't be used even if
            // the signature matches.
            if (got >= 16 && std::memcmp(head.data(), "FAR!byAZ", 8) == 0) {
                // No buffer is passed: the bytes are read into the shared block and dropped.
                ReadToEnd(descriptor, LittleEndian32(head.data() + 12));
                ++archives;
            }
            ::close(descriptor);
        }
        // Without this check a walk that missed archives would read less and make the floor look
        // faster than it is.
        if (archives != folder.Archives) {
            state.SkipWithError("archives missing");
            break;
        }
    }
    clock.Report(state);
}

// The goals below look results up by the text given to Name, so a change here has to be made there
// too. Real time is used so that waiting for the disk counts.
BENCHMARK_CAPTURE(ReadManifest, fresh, false)
    ->Name("Archive/ReadFarManifest")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(ReadManifestBytesFloor, fresh, false)
    ->Name("Archive/ReadManifestBytes")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(ReadManifest, reused, true)
    ->Name("Archive/ReadFarManifestReusedMemory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(ReadManifestBytesFloor, reused, true)
    ->Name("Archive/ReadManifestIntoTouchedBuffer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(ReadAndListManifest)
    ->Name("Archive/ReadAndList")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(OpenEntry)
    ->Name("Archive/OpenEntry")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(OpenExtractedFile)
    ->Name("Archive/OpenExtractedFile")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(ListFolder)
    ->Name("GameFolder/ListGameFolder")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(WalkAndReadFloor)
    ->Name("GameFolder/WalkAndRead")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The variable exists so that its initialiser registers the goal before main runs; the goals below
// work the same way.
const bool manifestGoal =
    bench::AddRatioGoal("Archive: manifest of 20,000 entries in 2 GB, read, fresh memory",
                        "Archive/ReadFarManifest", "Archive/ReadManifestBytes", 3.0);
const bool reusedGoal = bench::AddRatioGoal(
    "Archive: the same with the memory of the previous read reused",
    "Archive/ReadFarManifestReusedMemory", "Archive/ReadManifestIntoTouchedBuffer", 3.0);
// Held against the same floor as the plain read, so the two rows differ by the cost of the
// conversions.
const bool listGoal =
    bench::AddRatioGoal("Archive: the same read, every name turned into UTF-8, fresh memory",
                        "Archive/ReadAndList", "Archive/ReadManifestBytes", 3.0);
const bool entryGoal = bench::AddRatioGoal(
    "Archive: a 17 MB IFF entry of 20,000 chunks at the end of a 2 GB archive, opened",
    "Archive/OpenEntry", "Archive/OpenExtractedFile", 1.2);
// Built by hand because the goal is a fixed time and not a ratio; the ratio to the floor is only
// shown.
const bool folderGoal =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto listed = results.find("GameFolder/ListGameFolder");
        const auto floor = results.find("GameFolder/WalkAndRead");
        // Either benchmark may not have run, for example when a filter left it out; then there is
        // no row.
        if (listed == results.end() || floor == results.end()) {
            return std::nullopt;
        }
        const double seconds = listed->second.Seconds;
        // A listing of 0.15 s over a floor of 0.05 s shows a ratio of 3 and meets the goal, as
        // 0.15 is below 1.0. The counter's name must be the one CpuClock::Report sets.
        return bench::GoalRow{
            "Game folder: 40 archives, 20,000 entries, 2,000 loose IFF files, listed",
            bench::FormatSeconds(seconds) + " (" +
                bench::FormatRatio(seconds / floor->second.Seconds) + ", " +
                bench::FormatPercent(listed->second.Counter("system_share")) + " in system calls)",
            bench::FormatSeconds(floor->second.Seconds) + " (" +
                bench::FormatPercent(floor->second.Counter("system_share")) + " in system calls)",
            "under 1 s", bench::YesNo(seconds < 1.0)};
    });

} // namespace

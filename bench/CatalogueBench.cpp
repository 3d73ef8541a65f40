// The object catalogue of a game-scale folder (40 archives, 3,000 object files, 20,000 OBJD,
// icons stored for half, drawn for the rest): the first rows, a screenful of icons, the whole
// catalogue from the index, and `--objects` against reading the same chunks bare; the peak
// memory of --objects against that of the bare reading.

#include "BenchCatalogue.h"
#include "ChildProcess.h"
#include "DiscardingStream.h"
#include "GoalTable.h"
#include "catalogue/Catalogue.h"
#include "console/ObjectsCommand.h"
#include "imageio/BmpFile.h"
#include "imageio/IconImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using bench::GameCatalogueFolder;

// A screenful of the grid: 8 rows of 8 icons.
constexpr std::size_t ScreenfulOfObjects = 64;

CatalogueOptions Options(CatalogueIndex* index) {
    return {.Language = 1,
            .Index = index,
            .ReadBitmap = BmpFile::Picture,
            .EncodeIcon = [](const AlphaBitmap& icon) { return PngBytes(icon); }};
}

// An index filled by one --objects of the folder, kept for the program's run.
const std::string& FilledIndex() {
    static const testkit::TempFile folder(".d");
    static const std::string path = [] {
        const std::string index = folder.Path() + "/objects.sqlite";
        bench::DiscardingStream nowhere;
        ListObjects({.Path = GameCatalogueFolder().Path(), .IndexPath = index}, nowhere, nowhere);
        return index;
    }();
    return path;
}

// Cold: no index; the folder listed and files read until a screenful of rows is there.
void FirstRows(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    for (auto _ : state) {
        const CatalogueFiles files = ListCatalogueFiles(folder.Path());
        std::size_t rows = 0;
        for (std::size_t file = 0; file < files.Files.size() && rows < ScreenfulOfObjects; ++file) {
            rows += ReadCatalogueRows(files.Files[file], Options(nullptr)).Objects.size();
        }
        benchmark::DoNotOptimize(rows);
    }
}

// Cold: every row (names, prices, GUIDs) of the folder, no icons.
void AllRowsCold(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    for (auto _ : state) {
        std::size_t rows = 0;
        for (const FileSpan& file : ListCatalogueFiles(folder.Path()).Files) {
            rows += ReadCatalogueRows(file, Options(nullptr)).Objects.size();
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

// The icons of a screenful that scrolled into view: its files' icons drawn or read, fitted and
// encoded for the grid; the rows are there already.
void ScreenfulOfIcons(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    const CatalogueFiles files = ListCatalogueFiles(folder.Path());
    // A screenful from the middle of the folder.
    std::vector<std::vector<CatalogueObject>> screen;
    std::size_t rows = 0;
    for (std::size_t file = files.Files.size() / 2; rows < ScreenfulOfObjects; ++file) {
        screen.push_back(ReadCatalogueRows(files.Files[file], Options(nullptr)).Objects);
        rows += screen.back().size();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto pending = screen;
        state.ResumeTiming();
        for (auto& objects : pending) {
            MakePendingIcons(objects, Options(nullptr));
        }
        benchmark::DoNotOptimize(pending);
    }
    state.counters["icons"] = static_cast<double>(rows);
}

// A second opening: the folder listed and every row, icons included, from the index.
void WholeCatalogueFromIndex(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    CatalogueIndex index(FilledIndex());
    for (auto _ : state) {
        std::size_t rows = 0;
        std::size_t fromIndex = 0;
        const CatalogueFiles files = ListCatalogueFiles(folder.Path());
        for (const FileSpan& file : files.Files) {
            const FileObjects read = ReadCatalogueRows(file, Options(&index));
            rows += read.Objects.size();
            fromIndex += read.FromIndex ? 1 : 0;
        }
        if (fromIndex != files.Files.size()) {
            state.SkipWithError("the index did not hold every file");
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

void ObjectsCommand(benchmark::State& state, bool indexed) {
    const auto& folder = GameCatalogueFolder();
    const std::string index = indexed ? FilledIndex() : std::string();
    for (auto _ : state) {
        bench::DiscardingStream nowhere;
        if (ListObjects({.Path = folder.Path(), .IndexPath = index}, nowhere, nowhere) != 0) {
            state.SkipWithError("--objects failed");
        }
    }
}

void ReadChunksBareFloor(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    for (auto _ : state) {
        state.counters["body bytes"] = static_cast<double>(bench::ReadChunksBare(folder.Path()));
    }
}

void PeakMemoryOfObjects(benchmark::State& state) {
    const auto& folder = GameCatalogueFolder();
    bench::CountPeaks(state, CHUNKSCOPE_PEAK_RSS, {"objects", "chunks-bare"}, folder.Path(),
                      folder.Bytes);
}

BENCHMARK(FirstRows)
    ->Name("Catalogue/FirstRowsCold")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(1);
BENCHMARK(AllRowsCold)
    ->Name("Catalogue/AllRowsCold")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Iterations(1);
BENCHMARK(ScreenfulOfIcons)
    ->Name("Catalogue/ScreenfulOfIcons")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(3);
BENCHMARK(WholeCatalogueFromIndex)
    ->Name("Catalogue/WholeFromIndex")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(1);
BENCHMARK_CAPTURE(ObjectsCommand, cold, false)
    ->Name("Catalogue/ObjectsNoCache")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Iterations(1);
BENCHMARK_CAPTURE(ObjectsCommand, indexed, true)
    ->Name("Catalogue/ObjectsIndexed")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Iterations(1);
BENCHMARK(ReadChunksBareFloor)
    ->Name("Catalogue/ReadChunksBare")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Iterations(1);
BENCHMARK(PeakMemoryOfObjects)
    ->Name("Catalogue/PeakMemory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

const bool firstRowsGoal = bench::AddTimeGoal(
    "Catalogue: first screenful of rows of 20,000 objects in 40 archives, no index",
    "Catalogue/FirstRowsCold", 1.0);
const bool allRowsRow = bench::AddRatioRow("Catalogue: every row of the folder, no index",
                                           "Catalogue/AllRowsCold", "Catalogue/ReadChunksBare");
const bool iconsGoal = bench::AddTimeGoal("Catalogue: a screenful of 64 icons drawn or read",
                                          "Catalogue/ScreenfulOfIcons", 0.1);
const bool indexGoal =
    bench::AddTimeGoal("Catalogue: the whole catalogue from the index (second opening)",
                       "Catalogue/WholeFromIndex", 0.2, "Catalogue/ReadChunksBare");
const bool coldRow = bench::AddRatioRow("Catalogue: `--objects FOLDER --no-cache`, in process",
                                        "Catalogue/ObjectsNoCache", "Catalogue/ReadChunksBare");
const bool indexedRow = bench::AddRatioRow("Catalogue: `--objects FOLDER` with the index filled",
                                           "Catalogue/ObjectsIndexed", "Catalogue/ReadChunksBare");
const bool memoryRow =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto found = results.find("Catalogue/PeakMemory");
        if (found == results.end()) {
            return std::nullopt;
        }
        const auto& m = found->second;
        return bench::GoalRow{"Catalogue: peak memory of --objects --no-cache (own process)",
                              bench::FormatMiB(m.Counter("objects peak bytes")),
                              "bare reading " +
                                  bench::FormatMiB(m.Counter("chunks-bare peak bytes")) +
                                  "; folder " + bench::FormatMiB(m.Counter("file bytes")),
                              "- (report)", "-"};
    });

} // namespace

// Exporting a generated object file of 1,000 chunks (SPR2, DGRP, PALT, string tables) into a
// folder on disk, with all cores against one, and against the floor of encoding the same
// pictures as PNG alone, in memory. Medians of five runs; images per second and the speed-ups
// are printed at the end.

#include "export/ExportRun.h"
#include "export/WorkerPool.h"
#include "imageio/ExportFolder.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"
#include "testkit/TempFile.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>

#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <stop_token>

namespace {

constexpr int Palettes = 10;
constexpr int SpriteChunks = 600; // 200 objects x 3 zoom levels
constexpr int DrawGroupChunks = 200;
constexpr int StringTables = 190;
constexpr int Rotations = 4;
constexpr int Zooms = 3;
// Sprite sizes of the three zoom levels, large to small, as object sprites are drawn.
constexpr int Widths[Zooms] = {128, 64, 32};
constexpr int Heights[Zooms] = {192, 96, 48};
constexpr std::uint32_t FirstSprite = 1000;
constexpr std::uint32_t FirstGroup = 2000;
constexpr std::uint32_t FirstTable = 3000;

// An object sprite: empty rows above, a body narrowing towards the top with a translucent rim,
// a shaded middle and, on every other sprite, a transparent gap across it.
testkit::Bytes ObjectSprite(int sprite, int width, int height) {
    testkit::Spr2Commands rows;
    const int top = height / 8;
    rows.SkipRows(static_cast<std::uint16_t>(top));
    for (int y = top; y < height; ++y) {
        const int margin = (height - y) * width / (4 * height) + (sprite + y) % 3;
        const int body = width - 2 * margin - 4;
        rows.Row().Skip(static_cast<std::uint16_t>(margin));
        rows.PixelsAlpha({{200, 10, 16}, {200, 11, 24}});
        std::vector<testkit::DepthColour> middle;
        for (int x = 0; x < body; ++x) {
            const bool gap = sprite % 2 == 1 && y > height / 2 && y < height / 2 + 4;
            if (gap) {
                rows.Pixels(middle);
                middle.clear();
                rows.Skip(static_cast<std::uint16_t>(body - x));
                break;
            }
            middle.push_back({static_cast<std::uint8_t>(100 + y % 100),
                              static_cast<std::uint8_t>(20 + (x * 7 + y * 3 + sprite) % 200)});
        }
        rows.Pixels(middle);
        rows.PixelsAlpha({{200, 11, 24}, {200, 10, 16}});
    }
    return rows.End().Data();
}

testkit::Bytes Palette(int tag) {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(RGB(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(tag * 20),
                              static_cast<std::uint8_t>(255 - c)));
    }
    return testkit::PaltBody(colours);
}

// Each object: three SPR2 chunks (one per zoom level, a sprite per rotation) and a DGRP of a
// group per rotation and zoom, two entries each, the second mirrored.
const std::string& ObjectFile() {
    static const testkit::TempFile temp;
    static const std::string path = [] {
        testkit::IffWriter iff;
        for (int p = 1; p <= Palettes; ++p) {
            iff.Chunk("PALT", static_cast<std::uint32_t>(p), "palette", Palette(p));
        }
        for (int chunk = 0; chunk < SpriteChunks; ++chunk) {
            const int zoom = chunk % Zooms;
            std::vector<testkit::Spr2Sprite> sprites;
            for (int r = 0; r < Rotations; ++r) {
                sprites.emplace_back(static_cast<std::uint16_t>(Widths[zoom]),
                                     static_cast<std::uint16_t>(Heights[zoom]), 1,
                                     ObjectSprite(chunk + r, Widths[zoom], Heights[zoom]));
            }
            iff.Chunk("SPR2", FirstSprite + static_cast<std::uint32_t>(chunk), "object sprites",
                      testkit::Spr2Body(sprites, 1));
        }
        for (int object = 0; object < DrawGroupChunks; ++object) {
            std::vector<testkit::DgrpGroup> groups;
            for (int zoom = 0; zoom < Zooms; ++zoom) {
                const auto sprite = static_cast<std::int32_t>(FirstSprite) + object * Zooms + zoom;
                for (int r = 0; r < Rotations; ++r) {
                    groups.emplace_back(0, std::vector<testkit::DgrpEntry>{
                                               {sprite, r, 0, Heights[zoom]},
                                               {sprite, (r + 1) % Rotations, Widths[zoom] / 4,
                                                Heights[zoom] + 2, 1}});
                }
            }
            iff.Chunk("DGRP", FirstGroup + static_cast<std::uint32_t>(object), "object",
                      testkit::DgrpBody(groups));
        }
        for (int table = 0; table < StringTables; ++table) {
            std::vector<std::string> texts;
            for (int entry = 0; entry < 20; ++entry) {
                texts.push_back("Entry " + std::to_string(entry) + ", of \"table\" " +
                                std::to_string(table));
            }
            iff.Chunk("STR#", FirstTable + static_cast<std::uint32_t>(table), "strings",
                      testkit::CountedStringTable(texts));
        }
        iff.WriteTo(temp.Path());
        return temp.Path();
    }();
    return path;
}

const ExportSource& Source() {
    static const ExportSource source = ReadExportSource(ObjectFile());
    return source;
}

// Where the exports go, made once; each run updates the same files in place.
const QString& ExportTarget() {
    static const testkit::TempFile folder("");
    static const QString path = [] {
        std::filesystem::create_directory(folder.Path());
        return QString::fromStdString(folder.Path());
    }();
    return path;
}

// Every picture the export writes, kept in memory instead: the floor's input.
class KeptPictures final : public ExportWriter {
public:
    void MakeFolder(const std::string&) override {}
    void WritePng(const std::string&, const std::string&, const ExportPicture& picture) override {
        const std::lock_guard lock(lock_);
        pictures.push_back(picture);
    }
    void WriteBytes(const std::string&, const std::string&,
                    std::span<const std::uint8_t>) override {}
    TBitmap ReadBitmapFile(std::span<const std::uint8_t>, PixelBudget&) override { return {}; }

    std::vector<ExportPicture> pictures;

private:
    std::mutex lock_;
};

const std::vector<ExportPicture>& Pictures() {
    static const std::vector<ExportPicture> pictures = [] {
        KeptPictures kept;
        ExportAllChunks(Source(), kept);
        return std::move(kept.pictures);
    }();
    return pictures;
}

unsigned AllCores() {
    return WorkerCount(0, std::numeric_limits<std::size_t>::max());
}

void ExportWith(benchmark::State& state, PngEncoding encoding) {
    const auto workers = static_cast<unsigned>(state.range(0));
    ExportFolder folder(ExportTarget(), encoding);
    std::size_t files = 0;
    for (auto _ : state) {
        const ExportResult result = ExportAllChunks(Source(), folder, {.Workers = workers});
        if (!result.Errors.empty()) {
            state.SkipWithError(result.Errors.front().c_str());
            break;
        }
        files = result.FilesWritten;
    }
    state.counters["files"] = static_cast<double>(files);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Pictures().size()));
}

void ExportFile(benchmark::State& state) {
    ExportWith(state, PngEncoding::Small);
}

// The same with --fast: PNG files at zlib's fastest level.
void ExportFileFast(benchmark::State& state) {
    ExportWith(state, PngEncoding::Fast);
}

// The floor: the same pictures encoded as PNG into memory, spread over the same workers, each
// worker writing into one buffer it keeps, so no output is allocated twice.
void EncodePngAlone(benchmark::State& state) {
    const auto workers = static_cast<unsigned>(state.range(0));
    const std::vector<ExportPicture>& pictures = Pictures();
    std::vector<QByteArray> outputs(workers);
    for (auto _ : state) {
        RunOnWorkers(pictures.size(), workers, {}, [&](std::size_t index, unsigned worker) {
            QBuffer buffer(&outputs[worker]);
            buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QImageWriter(&buffer, QByteArrayLiteral("png")).write(PictureImage(pictures[index]));
            benchmark::DoNotOptimize(outputs[worker].data());
        });
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pictures.size()));
}

void Cores(benchmark::internal::Benchmark* bench) {
    bench->Arg(1)->Arg(static_cast<std::int64_t>(AllCores()));
}

BENCHMARK(ExportFile)
    ->Apply(Cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ExportFileFast)
    ->Apply(Cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(EncodePngAlone)
    ->Apply(Cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Shows the runs and keeps the median time of each benchmark, by its name with arguments.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

void PrintSummary(const std::map<std::string, double>& medians) {
    const std::string all = std::to_string(AllCores());
    const auto time = [&](const std::string& name) {
        const auto found = medians.find(name);
        return found == medians.end() ? 0.0 : found->second;
    };
    const double images = static_cast<double>(Pictures().size());
    std::cout << "\n"
              << Source().Chunks.size() << " chunks, " << Pictures().size()
              << " pictures; medians\n| run | seconds | images/s |\n|---|---|---|\n";
    for (const char* name : {"ExportFile", "EncodePngAlone"}) {
        for (const std::string& cores : {std::string("1"), all}) {
            const double seconds = time(std::string(name) + "/" + cores);
            if (seconds > 0) {
                std::cout << "| " << name << ", " << cores << (cores == "1" ? " core" : " cores")
                          << " | " << seconds << " | " << images / seconds << " |\n";
            }
        }
    }
    const auto ratio = [&](const std::string& a, const std::string& b) {
        return time(b) > 0 ? time(a) / time(b) : 0.0;
    };
    std::cout << "speed-up of the export, " << all
              << " cores against 1: " << ratio("ExportFile/1", "ExportFile/" + all) << "\n"
              << "export against encoding alone, 1 core: "
              << ratio("ExportFile/1", "EncodePngAlone/1") << "x the floor; " << all
              << " cores: " << ratio("ExportFile/" + all, "EncodePngAlone/" + all)
              << "x the floor\n";
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter.medians);
    benchmark::Shutdown();
    return 0;
}

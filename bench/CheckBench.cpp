// The folder check: a generated game-scale folder (40 archives of 50 object files each, 1,000
// loose object files in download folders, 20,000 OBJD chunks in all, with a few planted
// faults) checked, against a bare walk of the same files: the folders walked, every file
// opened, every archive's manifest read and every IFF file's chunk headers walked, nothing
// more.

#include "GoalTable.h"
#include "archive/FarArchive.h"
#include "archive/FileKind.h"
#include "check/FolderCheck.h"
#include "iff/ByteRange.h"
#include "iff/ChunkHeader.h"
#include "iff/InputFile.h"
#include "testkit/FarWriter.h"
#include "testkit/GameObjectWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TempFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;

constexpr std::size_t Archives = 40;
constexpr std::size_t FilesPerArchive = 50;
constexpr std::size_t LooseFiles = 1'000;
constexpr std::size_t ObjectFiles = Archives * FilesPerArchive + LooseFiles;
// Two files in three hold 7 objects, the others 6: 20,000 in all.
constexpr std::size_t ObjectsIn(std::size_t file) {
    return file % 3 == 2 ? 6 : 7;
}

// An object file of the game's shape: its objects, strings, routine, sprites, draw group and
// map, and four 8 KB pictures, about 35 KB; every 500th has one more OBJD, of an unknown
// version and GUID 0, so the check finds those six, three GUID clashes among the files the game
// reads and ten overrides.
Bytes ObjectFileBytes(std::size_t file, std::uint32_t& nextGuid) {
    std::vector<std::uint32_t> guids;
    for (std::size_t i = 0; i < ObjectsIn(file); ++i) {
        guids.push_back(nextGuid++);
    }
    testkit::IffWriter writer = testkit::GameObjectFile(guids);
    for (std::uint32_t picture = 0; picture < 4; ++picture) {
        writer.Chunk("BMP_", 1000 + picture, "picture", Bytes(8 * 1024, 0x5A));
    }
    if (file % 500 == 0) {
        writer.Chunk("OBJD", 999, "odd", testkit::ObjdBody(108, {{0, 137}}));
    }
    return testkit::WithResourceMap(std::move(writer)).Build();
}

struct CheckFolder {
    testkit::TempFile Temp{""};
    [[nodiscard]] const std::string& Path() const { return Temp.Path(); }
};

const CheckFolder& GameScaleFolder() {
    static CheckFolder folder;
    static const bool written = [] {
        std::cerr << "writing the game-scale folder (40 archives, 3,000 object files) ..."
                  << std::endl;
        const fs::path root(folder.Path());
        std::uint32_t guid = 0x10000;
        std::size_t file = 0;
        for (std::size_t a = 0; a < Archives; ++a) {
            const fs::path dir = root / (a % 2 == 0 ? "GameData/Objects" : "ExpansionPack/Objects");
            fs::create_directories(dir);
            testkit::FarWriter archive;
            for (std::size_t e = 0; e < FilesPerArchive; ++e, ++file) {
                archive.Entry("Objects\\object" + std::to_string(file) + ".iff",
                              ObjectFileBytes(file, guid));
            }
            archive.WriteTo((dir / ("Objects" + std::to_string(a) + ".far")).string());
        }
        for (std::size_t i = 0; i < LooseFiles; ++i, ++file) {
            const fs::path dir = root / "Downloads" / ("pack" + std::to_string(i % 40));
            fs::create_directories(dir);
            // Every hundredth takes the place of an archive entry.
            const std::string name = i % 100 == 0 ? "object" + std::to_string(i) + ".iff"
                                                  : "download" + std::to_string(i) + ".iff";
            testkit::WriteFile((dir / name).string(), ObjectFileBytes(file, guid));
        }
        return true;
    }();
    static_cast<void>(written);
    return folder;
}

void CheckGameFolder(benchmark::State& state) {
    const CheckFolder& folder = GameScaleFolder();
    std::size_t findings = 0;
    for (auto _ : state) {
        const CheckReport report = CheckPath(folder.Path());
        if (report.IffFiles != ObjectFiles) {
            state.SkipWithError("the check missed files");
            break;
        }
        findings = report.Findings.size();
        benchmark::DoNotOptimize(report.Findings.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}

// The headers of one IFF file walked, nothing read of its bodies.
std::size_t WalkHeaders(ReadableBytes& file) {
    std::size_t chunks = 0;
    WalkChunkHeaders(file, [&chunks](const ChunkHeaderBytes&) {
        ++chunks;
        return true;
    });
    return chunks;
}

void HeaderWalkFloor(benchmark::State& state) {
    const CheckFolder& folder = GameScaleFolder();
    for (auto _ : state) {
        std::size_t files = 0;
        std::size_t chunks = 0;
        for (const auto& item : fs::recursive_directory_iterator(folder.Path())) {
            if (!item.is_regular_file()) {
                continue;
            }
            auto file = InputFile::Open(item.path().string());
            if (!file) {
                continue;
            }
            if (ReadFileKind(*file, 0, file->Size()) == FileKind::FarArchive) {
                for (const FarEntry& entry : ReadFarManifest(*file).Entries) {
                    ByteRange bytes(*file, entry.Offset, entry.Size);
                    chunks += WalkHeaders(bytes);
                    ++files;
                }
            } else {
                chunks += WalkHeaders(*file);
                ++files;
            }
        }
        if (files != ObjectFiles) {
            state.SkipWithError("the walk missed files");
            break;
        }
        benchmark::DoNotOptimize(chunks);
    }
}

BENCHMARK(CheckGameFolder)
    ->Name("Check/GameFolder")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(HeaderWalkFloor)
    ->Name("Check/HeaderWalk")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

const bool checkGoal =
    bench::AddTimeGoal("Check: 40 archives, 3,000 object files, 20,000 OBJD, checked",
                       "Check/GameFolder", 2.0, "Check/HeaderWalk");

} // namespace

// `--dump` of files of 1,000, 10,000 and 100,000 object chunks (DumpFile writing into a stream
// that drops its text) against its floor: a plain hex dump of the same file as xxd prints it,
// read in one pass through one 64 KiB block into the same kind of stream.

#include "BenchFiles.h"
#include "DiscardingStream.h"
#include "GoalTable.h"
#include "console/DumpCommand.h"
#include "testkit/ObjectWriter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>

namespace {

using testkit::Bytes;
using testkit::ChunkSpec;

constexpr std::array<std::size_t, 3> ChunkCounts = {1'000, 10'000, 100'000};

// One object chunk of each kind the field views read, well-formed and of a real size, the
// routines calling one another; every one of them a view that names routines of its file.
ChunkSpec ObjectChunk(std::size_t index) {
    const auto id = static_cast<std::uint16_t>(4096 + index % 4000);
    const auto other = static_cast<std::uint16_t>(4096 + (index * 7) % 4000);
    ChunkSpec chunk;
    chunk.Id = id;
    chunk.Label = "Object chunk " + std::to_string(index);
    switch (index % 6) {
    case 0:
    case 1: {
        std::vector<testkit::BhavInstruction> instructions(12);
        for (std::size_t i = 0; i < instructions.size(); ++i) {
            instructions[i].Opcode = i % 3 == 0 ? other : static_cast<std::uint16_t>(i);
        }
        chunk.Type = "BHAV";
        chunk.Body = testkit::BhavBody(instructions);
        break;
    }
    case 2:
        chunk.Type = "OBJD";
        chunk.Body = testkit::ObjdBody(
            108, {{testkit::ObjdField::MainRoutine, other}, {testkit::ObjdField::InitRoutine, id}});
        break;
    case 3:
        chunk.Type = "OBJf";
        chunk.Body = testkit::ObjfBody(std::vector<testkit::EntryPoint>(18, {0, other}));
        break;
    case 4:
        chunk.Type = "TTAB";
        chunk.Body = testkit::TtabBody(
            8, std::vector<testkit::TtabInteraction>(
                   3, {.Action = other, .Guard = id, .Motives = {{1, 2, 3}, {4, 5, 6}}}));
        break;
    default:
        chunk.Type = "BCON";
        chunk.Body = testkit::BconBody({1, 2, 3, 4, 5, 6, 7, 8});
        break;
    }
    return chunk;
}

const bench::BenchFile& ObjectChunkFile(std::size_t chunks) {
    static std::map<std::size_t, bench::BenchFile> files;
    auto [found, added] = files.try_emplace(chunks);
    if (added) {
        bench::Announce(std::to_string(chunks) + " object chunks");
        bench::StreamedIffFile out(found->second.Path());
        for (std::size_t i = 0; i < chunks; ++i) {
            out.Chunk(ObjectChunk(i));
        }
        found->second.Size = out.Close();
        found->second.Chunks = chunks;
    }
    return found->second;
}

void Dump(benchmark::State& state, std::size_t chunks) {
    const auto& file = ObjectChunkFile(chunks);
    bench::DiscardingStream nowhere;
    for (auto _ : state) {
        if (DumpFile({.File = file.Path()}, {}, nowhere, nowhere) != 0) {
            state.SkipWithError("the dump failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
    state.counters["output bytes"] = static_cast<double>(nowhere.Taken() / state.iterations());
}

void HexDumpFloor(benchmark::State& state, std::size_t chunks) {
    const auto& file = ObjectChunkFile(chunks);
    bench::DiscardingStream nowhere;
    for (auto _ : state) {
        if (bench::HexDumpFileOnce(file.Path(), nowhere) != file.Size) {
            state.SkipWithError("short read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
    state.counters["output bytes"] = static_cast<double>(nowhere.Taken() / state.iterations());
}

void Register() {
    for (const std::size_t chunks : ChunkCounts) {
        const std::string count = std::to_string(chunks);
        benchmark::RegisterBenchmark(("Dump/DumpFile/" + count).c_str(), Dump, chunks)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
        benchmark::RegisterBenchmark(("Dump/HexDump/" + count).c_str(), HexDumpFloor, chunks)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
        bench::AddRatioGoal("Dump: DumpFile of " + count + " object chunks, text dropped",
                            "Dump/DumpFile/" + count, "Dump/HexDump/" + count, 2.0);
    }
}

const bool registered = (Register(), true);

} // namespace

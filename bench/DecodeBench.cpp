// Decoding: an SPR2 chunk of 12 sprites of 256 x 256 and an SPR# chunk of 12 sprites of
// 120 x 120 (a stored SPR# row holds at most 253 bytes) against merely filling the images they
// produce (three per SPR2 sprite, one per SPR# sprite). Palettes are looked up
// as the window looks them up: through the file's index, made once and kept, with a new source
// for each decode (the SPR2 chunk, each SPR# sprite).

#include "BenchObjects.h"
#include "BenchSprites.h"
#include "GoalTable.h"
#include "iff/ChunkTable.h"
#include "iff/FileChunkSource.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::int64_t PixelsPerChunk =
    std::int64_t{bench::LargeSpriteCount} * bench::LargeSpriteSide * bench::LargeSpriteSide;
constexpr std::int64_t PixelsPerSprSharpChunk =
    std::int64_t{bench::LargeSpriteCount} * bench::LargeSprSharpSide * bench::LargeSprSharpSide;

const CIFFType& SpriteChunk(const std::string& name) {
    static const std::vector<CIFFType> table = ReadChunkTable(bench::SpriteFile().Path());
    return table.at(bench::SpriteFile().Row(name));
}

FileChunkIndex& SpriteFileIndex() {
    static FileChunkIndex index(bench::SpriteFile().Path());
    return index;
}

void DecodeSpr2(benchmark::State& state) {
    const CIFFType& chunk = SpriteChunk("SPR2");
    for (auto _ : state) {
        FileLookupSource lookups(SpriteFileIndex());
        const CSPR2Chunk decoded = DecodeSPR2Chunk(lookups, chunk);
        if (decoded.SpriteCount != bench::LargeSpriteCount || !decoded.Sprites.back().ColorImage) {
            state.SkipWithError("the chunk did not decode");
            break;
        }
        benchmark::DoNotOptimize(decoded.Sprites.data());
    }
    state.SetItemsProcessed(state.iterations() * PixelsPerChunk);
}

// Each sprite through a new source on the kept index, as each step of "Sprite No:" is; or,
// `byName`, through the entry point that takes the file name and indexes the file anew.
void DecodeSprSharp(benchmark::State& state, const std::string& name, bool byName) {
    const std::string& path = bench::SpriteFile().Path();
    const CIFFType& chunk = SpriteChunk(name);
    const auto decode = [&](std::int32_t i) {
        if (byName) {
            return DecodeSprSharpSprite(path, chunk, i);
        }
        FileLookupSource lookups(SpriteFileIndex());
        return DecodeSprSharpSprite(lookups, chunk, i);
    };
    for (auto _ : state) {
        for (std::int32_t i = 0; i < bench::LargeSpriteCount; ++i) {
            const auto decoded = decode(i);
            if (!decoded) {
                state.SkipWithError("a sprite did not decode");
                return;
            }
            benchmark::DoNotOptimize(decoded->Image.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * PixelsPerSprSharpChunk);
}

// The floor: making and filling the same images with the same lifetimes, nothing decoded.
// An SPR2 chunk yields all 36 images at once; SPR# sprites are decoded one at a time.
void FillSpr2Images(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<TBitmap>> images;
        for (int i = 0; i < bench::LargeSpriteCount * 3; ++i) {
            auto image = std::make_shared<TBitmap>();
            image->Reset(bench::LargeSpriteSide, bench::LargeSpriteSide, clFuchsia);
            images.push_back(std::move(image));
        }
        benchmark::DoNotOptimize(images.data());
    }
    state.SetItemsProcessed(state.iterations() * PixelsPerChunk);
}

void FillSprSharpImages(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < bench::LargeSpriteCount; ++i) {
            auto image = std::make_shared<TBitmap>();
            image->Reset(bench::LargeSprSharpSide, bench::LargeSprSharpSide, clFuchsia);
            benchmark::DoNotOptimize(image.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * PixelsPerSprSharpChunk);
}

BENCHMARK(DecodeSpr2)->Name("Decode/SPR2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FillSpr2Images)
    ->Name("Decode/FillSPR2Images")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DecodeSprSharp, Shaded, std::string("SPR#"), false)
    ->Name("Decode/SPR#")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DecodeSprSharp, ByName, std::string("SPR#"), true)
    ->Name("Decode/SPR#ByName")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DecodeSprSharp, Flat, std::string("SPR# flat"), false)
    ->Name("Decode/SPR#Flat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FillSprSharpImages)
    ->Name("Decode/FillSPR#Images")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The pixels per second next to the ratio.
bench::GoalCheck DecodeGoal(std::string figure, std::string measured, std::string floor,
                            std::int64_t pixels) {
    return [=](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const auto m = results.find(measured);
        const auto f = results.find(floor);
        if (m == results.end() || f == results.end()) {
            return std::nullopt;
        }
        const double ratio = m->second.Seconds / f->second.Seconds;
        const auto rate = [pixels](const bench::Measurement& run) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f Mpixel/s",
                          static_cast<double>(pixels) / run.Seconds / 1e6);
            return std::string(text);
        };
        return bench::GoalRow{figure,
                              bench::FormatSpread(m->second) + ", " + rate(m->second) + ", " +
                                  bench::FormatRatio(ratio),
                              bench::FormatSpread(f->second) + ", " + rate(f->second),
                              "within 3.00×", bench::YesNo(ratio <= 3.0)};
    };
}

const bool spr2Goal =
    bench::AddGoal(DecodeGoal("Decode: SPR2, 12 sprites of 256 × 256", "Decode/SPR2",
                              "Decode/FillSPR2Images", PixelsPerChunk));
const bool sprSharpGoal =
    bench::AddGoal(DecodeGoal("Decode: SPR#, 12 sprites of 120 × 120", "Decode/SPR#",
                              "Decode/FillSPR#Images", PixelsPerSprSharpChunk));
const bool byNameRow = bench::AddRatioRow(
    "Decode: the same SPR# through the entry point taking the file name (indexes the file)",
    "Decode/SPR#ByName", "Decode/SPR#");
const bool flatGoal =
    bench::AddGoal(DecodeGoal("Decode: SPR#, the same painted flat (a command per 8 pixels)",
                              "Decode/SPR#Flat", "Decode/FillSPR#Images", PixelsPerSprSharpChunk));

} // namespace

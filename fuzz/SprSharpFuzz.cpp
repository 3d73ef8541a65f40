// The SPR# preview's decoder on a whole file: every sprite of every SPR# chunk, up to a few
// per chunk, with palette lookups that meet hostile PALT chunks too.

#include "FuzzInput.h"

#include "sprites/SprSharpDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Each sprite costs up to three palette lookups in the file.
constexpr std::int32_t MaxSprites = 8;

void Decode(ChunkSource& source, const CIFFType& chunk, std::int32_t index) {
    try {
        const auto decoded = DecodeSprSharpSprite(source, chunk, index);
        if (decoded && (!decoded->Image || decoded->PaletteUsed < 0)) {
            fuzz::Fail("a decoded sprite without image or palette");
        }
    } catch (const OutOfMemoryError&) {
        // An image past the limits is refused before it is allocated.
    }
}

void DecodeChunk(ChunkSource& source, const CIFFType& chunk) {
    const SprSharpHeader header = ReadSprSharpHeader(chunk);
    // Indices outside 0..count - 1 must decode nothing, whatever the body holds.
    for (const std::int32_t outside : {-1, std::max(header.Count, 0)}) {
        if (DecodeSprSharpSprite(source, chunk, outside)) {
            fuzz::Fail("a sprite outside the count decoded");
        }
    }
    for (std::int32_t index = 0; index < std::min(header.Count, MaxSprites); ++index) {
        Decode(source, chunk, index);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryChunkSource source({data, data + size});
    for (const CIFFType& chunk : fuzz::ChunksOfType(fuzz::TableOf(source), "SPR#")) {
        DecodeChunk(source, chunk);
    }
    return 0;
}

// The SPR# decoder on a whole file: the layout of every SPR# chunk (an offset table or the
// online form's frames, in either byte order), its header lines, and up to a few sprites per
// chunk, with palette lookups that meet hostile PALT chunks too.

#include "FuzzInput.h"

#include "sprites/SprSharpDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Each sprite costs up to two palette lookups in the file.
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
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    if (layout.Frames.size() > chunk.Body().size() / 4) {
        fuzz::Fail("more frames than the body has room for");
    }
    (void)SprSharpHeaderLines(layout);
    const auto present = static_cast<std::int32_t>(layout.Frames.size());
    // Indices outside the frames present must decode nothing, whatever the body holds.
    for (const std::int32_t outside : {-1, present}) {
        if (DecodeSprSharpSprite(source, chunk, outside)) {
            fuzz::Fail("a sprite outside the frames decoded");
        }
    }
    for (std::int32_t index = 0; index < std::min(present, MaxSprites); ++index) {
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

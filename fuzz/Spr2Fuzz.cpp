// Both SPR2 decoders on a whole file, so that their palette lookups meet hostile PALT chunks
// as well: every SPR2 chunk of the table decoded as the preview does, and the first sprites
// of each fetched one by one as a draw group does, plain and mirrored.

#include "FuzzInput.h"

#include "iff/ChunkTable.h"
#include "iff/Limits.h"
#include "iff/MemoryChunkSource.h"
#include "sprites/Spr2Decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Sprites fetched one by one per chunk; each costs lookups in the file.
constexpr std::uint32_t MaxSingleSprites = 4;
// The pixels the single decodes of one chunk may take, through the budget a draw group
// passes: far below the per-decode limit, so that large images (which the whole-chunk decode
// already meets at the full limit) do not slow every run down.
constexpr std::int64_t SingleSpritePixels = std::int64_t{1} << 22;

bool SameSize(const TBitmap& a, const TBitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height();
}

void CheckChunk(const CSPR2Chunk& decoded) {
    // A failed decode has -1 in all three numbers; a good one has its version and at least one
    // sprite, while its palette ID is as stored (a stored 0xFFFFFFFF reads -1 there too).
    const bool failed = decoded.Version == -1;
    if (failed ? decoded.SpriteCount != -1 || decoded.PaletteId != -1
               : !IsSpr2Version(static_cast<std::uint32_t>(decoded.Version)) ||
                     decoded.SpriteCount < 1) {
        fuzz::Fail("the chunk's numbers do not tell a failed decode from a good one");
    }
    if (decoded.Sprites.size() > static_cast<std::size_t>(MaxSpr2Sprites)) {
        fuzz::Fail("more sprites than the limit");
    }
    for (const CSprite& sprite : decoded.Sprites) {
        const bool any = sprite.ColorImage || sprite.AlphaImage || sprite.ZBufferImage;
        if (any && (!sprite.ColorImage || !sprite.AlphaImage || !sprite.ZBufferImage ||
                    !SameSize(*sprite.ColorImage, *sprite.AlphaImage) ||
                    !SameSize(*sprite.ColorImage, *sprite.ZBufferImage))) {
            fuzz::Fail("a sprite's three images do not match");
        }
    }
}

void DecodeWhole(ChunkSource& source, const CIFFType& chunk) {
    try {
        CheckChunk(DecodeSPR2Chunk(source, chunk));
    } catch (const OutOfMemoryError&) {
        // An image past the limits is refused before it is allocated.
    }
}

// The mirrored image must be the plain one flipped left to right.
void CheckMirror(const CSprite& plain, const CSprite& mirrored) {
    if (!plain.ColorImage || !mirrored.ColorImage) {
        if (plain.ColorImage || mirrored.ColorImage) {
            fuzz::Fail("mirroring changed whether a sprite decodes");
        }
        return;
    }
    const TBitmap& a = *plain.ColorImage;
    const TBitmap& b = *mirrored.ColorImage;
    if (!SameSize(a, b) || plain.PaletteUsed != mirrored.PaletteUsed) {
        fuzz::Fail("mirrored sprite differs in size or palette");
    }
    for (int y = 0; y < a.Height(); ++y) {
        const auto row = a.Row(y);
        const auto flipped = b.Row(y);
        if (!std::equal(row.begin(), row.end(), flipped.rbegin())) {
            fuzz::Fail("mirrored sprite is not the plain one flipped");
        }
    }
}

void DecodeSingles(ChunkSource& source, const CIFFType& chunk) {
    PixelBudget budget(SingleSpritePixels);
    Spr2SpriteFetcher sprites(source);
    for (std::uint32_t index = 0; index < MaxSingleSprites; ++index) {
        try {
            const CSprite plain = sprites.Decode(chunk.ResourceId, index, false, budget);
            const CSprite mirrored = sprites.Decode(chunk.ResourceId, index, true, budget);
            CheckMirror(plain, mirrored);
        } catch (const OutOfMemoryError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryChunkSource source({data, data + size});
    for (const CIFFType& chunk : fuzz::ChunksOfType(fuzz::TableOf(source), "SPR2")) {
        DecodeWhole(source, chunk);
        DecodeSingles(source, chunk);
    }
    return 0;
}

#include "export/ChunkExporters.h"
#include "export/ExportPictures.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"

namespace {

std::string SpriteSuffix(std::size_t index) {
    return "_" + std::to_string(index);
}

std::string NoImageNote(std::size_t index) {
    return "sprite " + std::to_string(index) + " did not decode";
}

} // namespace

void ExportSpr2(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget) {
    const CSPR2Chunk decoded = DecodeSPR2Chunk(source, chunk, budget);
    if (decoded.SpriteCount < 0) {
        out.Note("the chunk did not decode (a version other than 1000, no sprites, or a sprite "
                 "without a palette)");
    }
    for (std::size_t k = 0; k < decoded.Sprites.size(); ++k) {
        const CSprite& sprite = decoded.Sprites[k];
        if (!sprite.ColorImage) {
            out.Note(NoImageNote(k));
            continue;
        }
        const std::string suffix = SpriteSuffix(k);
        out.Png(suffix, SpriteWithAlpha(*sprite.ColorImage, *sprite.AlphaImage, budget));
        out.Png(suffix + "_z", GreyWithAlpha(*sprite.ZBufferImage, budget));
        out.Png(suffix + "_a", GreyLevels(*sprite.AlphaImage, budget));
    }
}

void ExportSprSharp(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out,
                    PixelBudget& budget) {
    const SprSharpHeader header = ReadSprSharpHeader(chunk);
    if (!IsSprSharpVersion(header.Version)) {
        out.Note("version " + std::to_string(header.Version) + " does not decode");
        return;
    }
    const std::int32_t count = SprSharpSpritesPresent(chunk);
    if (count == 0) {
        out.Note("the chunk holds no sprite");
    }
    for (std::int32_t k = 0; k < count; ++k) {
        const auto index = static_cast<std::size_t>(k);
        const auto sprite = DecodeSprSharpSprite(source, chunk, k, budget);
        if (!sprite) {
            out.Note(NoImageNote(index));
            continue;
        }
        out.Png(SpriteSuffix(index), KeyedPicture(*sprite->Image, sprite->Background, budget));
    }
}

/*
 * Decodes sprite chunks of two kinds and writes each decoded sprite as PNG files, three for an
 * SPR2 sprite and one for the other kind. What cannot be decoded becomes a note in the output, and
 * the loop goes on with the next sprite. One pixel budget is passed to both the decoding and the
 * pictures made from it.
 */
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
        // The colour image alone is tested, so the decoder must set the alpha and z images along
        // with it. A skipped sprite keeps its number: when sprite 1 fails, the suffixes are _0 and
        // _2.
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
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    // The version is checked before the frames are used, so another version yields just this note.
    if (!IsSprSharpVersion(layout.Header.Version)) {
        out.Note("version " + std::to_string(layout.Header.Version) + " does not decode");
        return;
    }
    if (layout.Frames.empty()) {
        out.Note("the chunk holds no sprite");
    }
    for (std::size_t k = 0; k < layout.Frames.size(); ++k) {
        const auto sprite =
            DecodeSprSharpSprite(source, chunk, layout, static_cast<std::int32_t>(k), budget);
        if (!sprite) {
            out.Note(NoImageNote(k));
            continue;
        }
        out.Png(SpriteSuffix(k), KeyedPicture(*sprite->Image, sprite->Background, budget));
    }
}

/*
 * Makes a PNG thumbnail from the first picture found in a file or archive. The search makes two
 * passes over the opened files: object icons first, then draw groups and sprites, so an icon in a
 * later file beats a draw group in an earlier one. The picture found is then scaled to the
 * requested size and written.
 */
#include "console/ThumbnailCommand.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ObjectFile.h"
#include "drawgroups/DgrpDecoder.h"
#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "imageio/AtomicFile.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "imageio/IconImage.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"

#include <optional>

namespace {

// A thumbnailer reads a few files of an archive at most before it gives up.
constexpr std::size_t MaxFilesLookedAt = 64;

// Objects are tried in file order, and the first whose icon has a source other than None ends the
// search.
std::optional<QImage> ObjectPicture(ObjectFile& file) {
    for (const ObjectGroup& object : file.Objects()) {
        const ObjectIcon icon = MakeObjectIcon(object, file.Source(), BmpFile::Picture);
        if (icon.Source != IconSource::None) {
            return StraightImage(icon.Picture);
        }
    }
    return std::nullopt;
}

// Returns the first drawable picture of one chunk, or nothing for other chunk types. A group
// without entries has no composite, and one whose sprites could not be placed has a 0 x 0 one;
// both are passed over.
std::optional<QImage> ChunkPicture(ChunkSource& source, const CIFFType& chunk) {
    if (chunk.Type == "DGRP") {
        for (const CDrawGroup& group : DecodeDGRPChunk(source, chunk).DrawGroups) {
            if (group.Composite && !group.Composite->Empty()) {
                return ToQImage(*group.Composite, true);
            }
        }
    } else if (chunk.Type == "SPR2") {
        for (const CSprite& sprite : DecodeSPR2Chunk(source, chunk).Sprites) {
            if (sprite.ColorImage && !sprite.ColorImage->Empty()) {
                return ToQImage(*sprite.ColorImage, true);
            }
        }
    } else if (chunk.Type == "SPR#") {
        // Only sprite 0 of the chunk is tried. The bitmap is copied so that the transparent colour
        // can be set without touching the decoded sprite.
        if (auto sprite = DecodeSprSharpSprite(source, chunk, 0)) {
            TBitmap image = *sprite->Image;
            image.TransparentColor = sprite->Background;
            return ToQImage(image, true);
        }
    }
    return std::nullopt;
}

// The first draw group, then the first sprite, that can be drawn.
std::optional<QImage> GraphicPicture(ObjectFile& file) {
    auto input = file.File().Open();
    if (!input) {
        return std::nullopt;
    }
    const std::vector<CIFFType> headers = ReadChunkHeaders(*input);
    // The type loop is the outer one, so a DGRP at the end of the file still comes before an SPR2
    // at its start. Only the headers are read up front; a chunk is read in full when its turn
    // comes.
    for (const char* type : {"DGRP", "SPR2", "SPR#"}) {
        for (const CIFFType& header : headers) {
            if (header.Type != type) {
                continue;
            }
            const auto chunk = ReadChunkAt(*input, header.Offset);
            if (auto picture = chunk ? ChunkPicture(file.Source(), *chunk) : std::nullopt) {
                return picture;
            }
        }
    }
    return std::nullopt;
}

std::optional<QImage> FirstPicture(const CatalogueFiles& files) {
    // Files stay open between the passes, so the second need not parse them again.
    std::vector<std::unique_ptr<ObjectFile>> opened;
    for (const FileSpan& span : files.Files) {
        // Only files that opened count towards the limit; entries rejected as not IFF do not.
        if (opened.size() >= MaxFilesLookedAt) {
            break;
        }
        try {
            opened.push_back(std::make_unique<ObjectFile>(span));
        } catch (const ObjectFileError&) {
            continue; // an entry that is no IFF file
        }
        if (auto picture = ObjectPicture(*opened.back())) {
            return picture;
        }
    }
    for (const auto& file : opened) {
        if (auto picture = GraphicPicture(*file)) {
            return picture;
        }
    }
    return std::nullopt;
}

// Needs a picture with at least one pixel, since the larger side is a divisor. For size 128, a 200
// x 100 picture is shrunk smoothly to 128 x 64, while a 21 x 40 one has step 128 / 40 = 3 and
// becomes 63 x 120, not filling the square.
QImage Fitted(const QImage& picture, int size) {
    const int largest = std::max(picture.width(), picture.height());
    if (largest > size) {
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const int step = size / largest;
    return picture.scaled(picture.width() * step, picture.height() * step, Qt::KeepAspectRatio,
                          Qt::FastTransformation);
}

} // namespace

int WriteThumbnail(int size, const std::string& input, const QString& output,
                   std::ostream& errors) {
    std::optional<QImage> picture;
    try {
        picture = FirstPicture(ListCatalogueFiles(input));
    } catch (const std::runtime_error& error) {
        errors << error.what() << '\n';
        return 1;
    }
    // The isNull test also keeps a picture of zero width and height from reaching the division in
    // Fitted.
    if (!picture || picture->isNull()) {
        errors << input << ": no object icon, draw group or sprite to show\n";
        return 1;
    }
    try {
        WritePngFile(output, Fitted(*picture, size));
    } catch (const FileWriteError& error) {
        errors << error.what() << '\n';
        return 1;
    }
    return 0;
}

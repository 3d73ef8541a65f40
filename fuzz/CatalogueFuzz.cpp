// The object catalogue on a whole file: every OBJD read and grouped into objects, each
// object's catalogue strings read in two languages and its icon made (stored bitmaps through a
// reader that refuses every other one, draw groups and sprites from the same hostile file).

#include "FuzzInput.h"

#include "catalogue/CatalogueStrings.h"
#include "catalogue/ObjectDefinitions.h"
#include "catalogue/ObjectIcon.h"
#include "iff/MemoryChunkSource.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

// Takes every other stored bitmap as a small picture, refuses the rest, as a codec does.
TBitmap ReadBitmap(std::span<const std::uint8_t> file, PixelBudget& budget) {
    if (file.size() % 2 != 0) {
        throw std::runtime_error("Bitmap image is not valid");
    }
    budget.Take(3, 2, "bitmap");
    TBitmap bitmap;
    bitmap.Reset(3, 2, clWhite);
    return bitmap;
}

void CheckIcon(const ObjectIcon& icon) {
    const bool pictured = icon.Picture.Width() > 0 && icon.Picture.Height() > 0;
    if (pictured != (icon.Source != IconSource::None)) {
        fuzz::Fail("an icon without a picture, or a picture without a source");
    }
    if (icon.Source == IconSource::None && icon.Notes.empty()) {
        fuzz::Fail("no icon and no note saying why");
    }
    const AlphaBitmap fitted = FitIcon(icon.Picture);
    if (fitted.Width() != IconSize || fitted.Height() != IconSize) {
        fuzz::Fail("a fitted icon of another size");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryChunkSource source({data, data + size});
    std::vector<ObjectDefinition> definitions;
    for (const CIFFType& chunk : fuzz::ChunksOfType(fuzz::TableOf(source), "OBJD")) {
        definitions.push_back(ReadObjectDefinition(chunk));
    }
    const std::size_t count = definitions.size();
    const std::vector<ObjectGroup> objects = GroupObjects(std::move(definitions));
    std::size_t grouped = 0;
    for (const ObjectGroup& object : objects) {
        grouped += 1 + object.Tiles.size();
        const std::uint16_t id = object.Master.Field(ObjdPlace::CatalogueStrings);
        for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{3}}) {
            (void)ReadCatalogueStrings(source.Find("CTSS", id), id, language);
        }
        CheckIcon(MakeObjectIcon(object, source, ReadBitmap));
    }
    if (grouped != count) {
        fuzz::Fail("a definition lost or counted twice by the grouping");
    }
    return 0;
}

#pragma once

#include "catalogue/CatalogueObject.h"
#include "catalogue/ObjectDefinitions.h"
#include "graphics/AlphaBitmap.h"
#include "graphics/Bitmap.h"
#include "iff/ChunkSource.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The picture of a Windows bitmap file (a BMP_ body), its pixels charged to the budget first.
// Throws a std::runtime_error whose text says why for bytes it does not take.
using BitmapFileReader = std::function<TBitmap(std::span<const std::uint8_t>, PixelBudget&)>;

// An object's icon at its own size: the stored bitmap's pixels, or the rectangle of the
// draw groups drawn.
struct ObjectIcon {
    IconSource Source = IconSource::None;
    AlphaBitmap Picture;
    std::vector<std::string> Notes;
};

// The draw group the game shows an object's icon with: field 2 + field 74 (0 when 74 is
// negative or not below field 3).
std::int32_t IconDrawGroupId(const ObjectDefinition& definition);

// The direction bit of the image the icon shows: 1 << ((field 60 + 4) & 7).
std::uint32_t IconDirection(const ObjectDefinition& master);

// The object's icon: the BMP_ of its catalogue strings ID, or of that ID + 2000, when the
// file holds one the reader takes; else drawn from the near image facing IconDirection of
// each tile's draw group (a single-tile object is its own tile), each composed by depth, the
// tiles placed by their sub-index and laid far to near. Nothing drawable gives no icon, with
// notes saying why.
ObjectIcon MakeObjectIcon(const ObjectGroup& object, ChunkSource& source,
                          const BitmapFileReader& readBitmap);

// The picture scaled down (never up) by averaging to fit a size x size square, centred on
// a transparent one.
AlphaBitmap FitIcon(const AlphaBitmap& picture, int size = IconSize);

// The picture with every pixel opaque.
AlphaBitmap OpaqueBitmap(const TBitmap& bitmap);

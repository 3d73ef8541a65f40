/*
 * Makes an object's catalogue picture and scales pictures to icon size. MakeObjectIcon tries a
 * stored bitmap through StoredIcon first; when that gives nothing, DrawnIcon has DrawTile compose
 * a picture per tile and LayTiles merges them on one canvas. The steps share one list of notes,
 * which goes into the icon whether or not a picture was found. FitIcon is separate: it takes a
 * finished picture and averages it down into a square.
 */
#include "catalogue/ObjectIcon.h"

#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupCompositor.h"
#include "iff/Limits.h"
#include "sprites/Spr2Decoder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The zoom of the near images, which the catalogue shows.
constexpr std::uint32_t NearZoom = 3;
// An ID in this distance above the catalogue strings ID also names the icon.
constexpr std::int32_t SecondIconIdDistance = 2000;
// Half the size of a floor tile on screen at the near zoom: a tile is 128 x 64 pixels.
constexpr int HalfTileWidth = 64;
constexpr int HalfTileHeight = 32;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::optional<ObjectIcon> StoredIcon(const ObjectGroup& object, ChunkSource& source,
                                     const BitmapFileReader& readBitmap,
                                     std::vector<std::string>& notes) {
    const std::int32_t id = object.Master.Field(ObjdPlace::CatalogueStrings);
    // ID 0 counts as no catalogue strings, so neither 0 nor 2000 is looked up.
    if (id == 0) {
        return std::nullopt;
    }
    // With strings ID 100 this tries BMP_ 100, then 2100. A missing chunk, an empty picture or a
    // read error moves on to the next candidate.
    for (const std::int32_t candidate : {id, id + SecondIconIdDistance}) {
        const CIFFType chunk = source.Find("BMP_", candidate);
        if (!chunk.Data) {
            continue;
        }
        try {
            // A fresh budget for each candidate, so pixels charged for a bitmap that failed do not
            // count against the second one.
            PixelBudget budget(MaxBitmapPixels);
            const TBitmap bitmap = readBitmap(chunk.Body(), budget);
            if (!bitmap.Empty()) {
                return ObjectIcon{IconSource::Stored, OpaqueBitmap(bitmap), {}};
            }
            notes.push_back("BMP_ " + Number(candidate) + " is an empty picture");
        } catch (const std::runtime_error& error) {
            notes.push_back("BMP_ " + Number(candidate) + " cannot be read: " + error.what());
        }
    }
    return std::nullopt;
}

// The group of the chunk to draw: the near image facing `direction`, else the first near
// image, else the first with entries.
const CDrawGroup* ChooseGroup(const CDGRPChunk& chunk, std::uint32_t direction, std::int32_t id,
                              std::vector<std::string>& notes) {
    // Both pointers keep the first match in chunk order. An exact match returns from inside the
    // loop, so the note below is written only for a substitute.
    const CDrawGroup* nearImage = nullptr;
    const CDrawGroup* anyImage = nullptr;
    for (const CDrawGroup& group : chunk.DrawGroups) {
        if (group.EntryCount == 0) {
            continue;
        }
        if (group.GroupParam == NearZoom && group.GroupFlags == direction) {
            return &group;
        }
        if (group.GroupParam == NearZoom && nearImage == nullptr) {
            nearImage = &group;
        }
        if (anyImage == nullptr) {
            anyImage = &group;
        }
    }
    const CDrawGroup* chosen = nearImage != nullptr ? nearImage : anyImage;
    if (chosen != nullptr) {
        notes.push_back("DGRP " + Number(id) + " has no near image facing " + Number(direction) +
                        "; another image shown");
    }
    return chosen;
}

// Where a tile's group lands on screen: its offset in tiles (sub-index: high byte y, low byte
// x) turned with the view, in pixels, and how far back it lies.
struct TilePlace {
    int X = 0;
    int Y = 0;
    int Depth = 0;
};

// Sub-index 0x0102 is x = 2, y = 1. At direction index 0 it lands at ((2 - 1) * 64, (2 + 1) * 32)
// = (64, 96) with depth 3. At index 4 two turns make it (-2, -1), which lands at (-64, -96) with
// depth -3. An odd index turns as far as the even one below it.
TilePlace PlaceTile(std::uint16_t subIndex, std::uint32_t directionIndex) {
    int x = subIndex & 0xFF;
    int y = subIndex >> 8;
    // A quarter turn of the view for every two steps of the direction.
    for (std::uint32_t turn = 0; turn < directionIndex / 2; ++turn) {
        // exchange stores -x in y and hands back the old y, so (x, y) becomes (y, -x) without a
        // temporary.
        x = std::exchange(y, -x);
    }
    return {(x - y) * HalfTileWidth, (x + y) * HalfTileHeight, x + y};
}

// Left and Top are the screen position of the picture's top left corner: the group's own bounds
// plus the tile's place. They can be negative; LayTiles shifts them onto the canvas.
struct DrawnTile {
    TilePlace Place;
    AlphaBitmap Picture;
    int Left = 0;
    int Top = 0;
};

// Draws one tile's group into a picture. Each empty result comes with a note saying why; for a
// multi-tile object that note also names the tile's OBJD.
std::optional<DrawnTile> DrawTile(const ObjectDefinition& tile, bool single,
                                  std::uint32_t directionIndex, ChunkSource& source,
                                  Spr2SpriteFetcher& sprites, PixelBudget& budget,
                                  std::vector<std::string>& notes) {
    const std::int32_t id = IconDrawGroupId(tile);
    const std::string what = single ? "" : " (tile OBJD " + Number(tile.ChunkId) + ")";
    const CIFFType chunk = source.Find("DGRP", id);
    if (!chunk.Data) {
        notes.push_back("no DGRP " + Number(id) + what);
        return std::nullopt;
    }
    const CDGRPChunk records = ReadDrawGroupRecords(chunk.Body());
    const CDrawGroup* chosen = ChooseGroup(records, 1U << directionIndex, id, notes);
    if (chosen == nullptr) {
        notes.push_back("DGRP " + Number(id) + " holds no image" + what);
        return std::nullopt;
    }
    // A working copy, because records is const. Its Composite is checked after ComposeDrawGroup,
    // so the depth pass runs only for a group that showed something.
    CDrawGroup group = *chosen;
    const DrawGroupBounds bounds = FetchGroupSprites(sprites, group, budget);
    ComposeDrawGroup(group, bounds, budget, "icon");
    if (group.Composite->Empty()) {
        notes.push_back("no sprite of DGRP " + Number(id) + " can be drawn" + what);
        return std::nullopt;
    }
    // A lone tile stays at the origin, and its sub-index is not used.
    const TilePlace place =
        single ? TilePlace{} : PlaceTile(tile.Field(ObjdPlace::SubIndex), directionIndex);
    return DrawnTile{place, ComposeWithDepth(sprites, group, budget, "icon"), group.MinX + place.X,
                     group.MinY + place.Y};
}

// The tiles on one canvas, far to near, each over those behind it.
AlphaBitmap LayTiles(std::vector<DrawnTile>& tiles, PixelBudget& budget) {
    // A larger depth is nearer the viewer and must be blended later. The stable sort keeps tiles
    // of equal depth in the order they came in, so overlaps come out the same each time.
    std::stable_sort(tiles.begin(), tiles.end(), [](const DrawnTile& a, const DrawnTile& b) {
        return a.Place.Depth < b.Place.Depth;
    });
    // front() needs at least one tile; DrawnIcon returns before calling when none was drawn. The
    // corners then grow to hold every tile: one at 0 and one at -64, both 100 wide, give left -64
    // and right 100, a canvas 164 wide on which the first tile starts at column 64.
    int left = tiles.front().Left;
    int top = tiles.front().Top;
    int right = left;
    int bottom = top;
    for (const DrawnTile& tile : tiles) {
        left = std::min(left, tile.Left);
        top = std::min(top, tile.Top);
        right = std::max(right, tile.Left + tile.Picture.Width());
        bottom = std::max(bottom, tile.Top + tile.Picture.Height());
    }
    // Charged before the canvas is allocated. Sub-index bytes go up to 255, so tiles can lie as
    // far as 255 * 64 = 16320 pixels apart, and a few small pictures can ask for a very large
    // canvas.
    budget.Take(right - left, bottom - top, "icon");
    AlphaBitmap canvas(right - left, bottom - top, "icon");
    for (const DrawnTile& tile : tiles) {
        for (int y = 0; y < tile.Picture.Height(); ++y) {
            for (int x = 0; x < tile.Picture.Width(); ++x) {
                canvas.Blend(tile.Left - left + x, tile.Top - top + y, tile.Picture.ColorAt(x, y),
                             tile.Picture.AlphaAt(x, y));
            }
        }
    }
    return canvas;
}

std::optional<ObjectIcon> DrawnIcon(const ObjectGroup& object, ChunkSource& source,
                                    std::vector<std::string>& notes) {
    // The same sum as in IconDirection, kept as an index from 0 to 7 because PlaceTile needs the
    // number and not the bit; change both together. A front direction of 6 gives (6 + 4) & 7 = 2.
    const std::uint32_t directionIndex = (object.Master.Field(ObjdPlace::FrontDirection) + 4U) & 7U;
    const bool single = object.Tiles.empty();
    std::vector<const ObjectDefinition*> tiles;
    if (single) {
        tiles.push_back(&object.Master);
    }
    for (const ObjectDefinition& tile : object.Tiles) {
        tiles.push_back(&tile);
    }
    // One budget and one sprite fetcher serve all the tiles, and the final canvas is charged to
    // the same budget.
    PixelBudget budget(MaxDecodePixels);
    Spr2SpriteFetcher sprites(source);
    std::vector<DrawnTile> drawn;
    for (const ObjectDefinition* tile : tiles) {
        // A tile that cannot be drawn is skipped, and the others still make the icon.
        if (auto picture =
                DrawTile(*tile, single, directionIndex, source, sprites, budget, notes)) {
            drawn.push_back(std::move(*picture));
        }
    }
    if (drawn.empty()) {
        return std::nullopt;
    }
    return ObjectIcon{IconSource::Drawn, LayTiles(drawn, budget), {}};
}

} // namespace

std::int32_t IconDrawGroupId(const ObjectDefinition& definition) {
    // Read as signed, so a stored 0xFFFF is -1 and falls out of range. With base 100 and a graphic
    // count of 4, thumbnail 3 gives group 103, while 4 or -1 gives 100.
    const auto thumbnail = static_cast<std::int16_t>(definition.Field(ObjdPlace::ThumbnailGraphic));
    const bool inRange = thumbnail >= 0 && thumbnail < definition.Field(ObjdPlace::GraphicCount);
    return std::int32_t{definition.Field(ObjdPlace::BaseGraphic)} + (inRange ? thumbnail : 0);
}

std::uint32_t IconDirection(const ObjectDefinition& master) {
    return 1U << ((master.Field(ObjdPlace::FrontDirection) + 4U) & 7U);
}

ObjectIcon MakeObjectIcon(const ObjectGroup& object, ChunkSource& source,
                          const BitmapFileReader& readBitmap) {
    std::vector<std::string> notes;
    std::optional<ObjectIcon> icon = StoredIcon(object, source, readBitmap, notes);
    // Running out of the memory allowed for drawing costs only the icon: the message becomes a
    // note and the caller still gets a result. Other exceptions from drawing pass through to the
    // caller.
    try {
        if (!icon) {
            icon = DrawnIcon(object, source, notes);
        }
    } catch (const OutOfMemoryError& error) {
        notes.emplace_back(error.what());
        icon.reset();
    }
    if (!icon) {
        icon = ObjectIcon{};
        notes.emplace_back("no icon: none stored and none drawn");
    }
    // Moved in last, so that notes from failed stored bitmaps are kept even when a drawn icon
    // replaced them.
    icon->Notes = std::move(notes);
    return std::move(*icon);
}

AlphaBitmap OpaqueBitmap(const TBitmap& bitmap) {
    AlphaBitmap picture(bitmap.Width(), bitmap.Height(), "icon");
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            picture.Blend(x, y, bitmap.Pixel(x, y), 255);
        }
    }
    return picture;
}

AlphaBitmap FitIcon(const AlphaBitmap& picture, int size) {
    AlphaBitmap fitted(size, size, "icon");
    // An empty picture gives a fully transparent square; going on would divide by its zero size.
    if (picture.Width() == 0 || picture.Height() == 0) {
        return fitted;
    }
    const int largest = std::max(picture.Width(), picture.Height());
    // The longer side sets the scale, which keeps the proportions. A 200 x 50 picture in a 64
    // square becomes 64 x 16 and is placed at left 0, top 24.
    const int width = largest <= size ? picture.Width() : picture.Width() * size / largest;
    const int height = largest <= size ? picture.Height() : picture.Height() * size / largest;
    // Sums per target pixel: colour weighted by opacity, opacity, and source pixels.
    struct Sum {
        std::uint64_t Red = 0, Green = 0, Blue = 0, Alpha = 0, Count = 0;
    };
    // A very thin picture can round down to nothing: 1000 x 2 in a 64 square gives a height of 128
    // / 1000 = 0. One row is kept so that the sums have a place to go.
    const int shownWidth = std::max(width, 1);
    const int shownHeight = std::max(height, 1);
    std::vector<Sum> sums(static_cast<std::size_t>(shownWidth) *
                          static_cast<std::size_t>(shownHeight));
    for (int y = 0; y < picture.Height(); ++y) {
        // Maps a source row to its target row, so row 49 of 50 goes to row 49 * 16 / 50 = 15 of
        // 16. The target is never larger than the source, so each target pixel gets at least one
        // source pixel and Count is not 0 below.
        const auto targetY =
            static_cast<std::size_t>(std::int64_t{y} * shownHeight / picture.Height());
        for (int x = 0; x < picture.Width(); ++x) {
            const auto targetX =
                static_cast<std::size_t>(std::int64_t{x} * shownWidth / picture.Width());
            Sum& sum = sums[targetY * static_cast<std::size_t>(shownWidth) + targetX];
            const TColor colour = picture.ColorAt(x, y);
            const std::uint64_t alpha = picture.AlphaAt(x, y);
            // Weighting by opacity keeps the hidden colour of transparent pixels out of the
            // average.
            sum.Red += RedOf(colour) * alpha;
            sum.Green += GreenOf(colour) * alpha;
            sum.Blue += BlueOf(colour) * alpha;
            sum.Alpha += alpha;
            ++sum.Count;
        }
    }
    const int left = (size - shownWidth) / 2;
    const int top = (size - shownHeight) / 2;
    for (int y = 0; y < shownHeight; ++y) {
        for (int x = 0; x < shownWidth; ++x) {
            const Sum& sum =
                sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(shownWidth) +
                     static_cast<std::size_t>(x)];
            // Wholly transparent: nothing to blend, and the colour division below would be by
            // zero.
            if (sum.Alpha == 0) {
                continue;
            }
            // Adding half the divisor rounds to the nearest value. An opaque pixel of red 200
            // averaged with a transparent one keeps red 200, and its opacity becomes (255 + 1) / 2
            // = 128.
            const auto channel = [&sum](std::uint64_t weighted) {
                return static_cast<std::uint8_t>((weighted + sum.Alpha / 2) / sum.Alpha);
            };
            fitted.Blend(left + x, top + y,
                         RGB(channel(sum.Red), channel(sum.Green), channel(sum.Blue)),
                         static_cast<std::uint8_t>((sum.Alpha + sum.Count / 2) / sum.Count));
        }
    }
    return fitted;
}

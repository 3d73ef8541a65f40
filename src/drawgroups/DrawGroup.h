#pragma once

#include "graphics/Bitmap.h"
#include "sprites/Spr2Decoder.h"

#include <cstdint>
#include <memory>
#include <vector>

// One draw group: sprite entries placed in a common pixel space, and the picture composed of
// them. Element k of every list belongs to entry k. Copies share the images.
struct CDrawGroup {
    // The view the group draws: the direction bit (0x01 right rear, 0x04 right front, 0x10
    // left front, 0x40 left rear; the rear ones draw the last entry first) and the zoom (1
    // far, 2 middle, 3 near), as stored.
    std::uint32_t GroupFlags = 0;
    std::uint32_t GroupParam = 0;
    std::uint32_t EntryCount = 0;
    // The group-space point of the composite's top-left pixel; set when there are entries.
    std::int32_t MinX = 0;
    std::int32_t MinY = 0;
    std::vector<std::int32_t> SpriteIds;
    std::vector<std::int32_t> SpriteIndices;
    std::vector<std::int32_t> OffsetsX;
    // The sprite's bottom edge.
    std::vector<std::int32_t> OffsetsY;
    // The depth as a stored 32-bit float (0 in the 20000 layout, which has none).
    std::vector<std::int32_t> Words5;
    // Bit 0: the sprite is drawn mirrored left to right.
    std::vector<std::int32_t> EntryFlags;
    // The 20004 layout's offset in tiles, two stored 32-bit floats (0 in the others); they do
    // not move the picture.
    std::vector<std::int32_t> Words7;
    std::vector<std::int32_t> Words8;
    // The 20000 and 20001 layouts' entry type (-3 a normal sprite); empty in the others.
    std::vector<std::int32_t> EntryTypes;
    // The sprite fetched for each entry; without image when it could not be decoded.
    std::vector<CSprite> Sprites;
    // Present exactly when the group has entries; 0 x 0 when none of them could be placed.
    std::shared_ptr<TBitmap> Composite;
};

// One DGRP chunk; Version and GroupCount are 0 when the body was not accepted.
struct CDGRPChunk {
    std::uint32_t Version = 0;
    std::uint32_t GroupCount = 0;
    std::vector<CDrawGroup> DrawGroups;
    // The body ended before the groups and entries its counts announce (the limits on groups
    // and entries stop reading without this).
    bool CutShort = false;
};

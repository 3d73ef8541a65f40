#pragma once

#include "catalogue/ObjectIcon.h"
#include "graphics/Bitmap.h"
#include "iff/FileSpan.h"
#include "objects/FieldView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One image of an object's draw groups, labelled by its direction and zoom.
struct DrawGroupImage {
    std::int32_t ChunkId = 0;
    // "DGRP 100: left front, near"
    std::string Label;
    std::shared_ptr<TBitmap> Picture;
};

// One interaction of an object's pie menu: its name from the TTAs of the TTAB's ID and what
// its action routine is.
struct ObjectInteraction {
    std::string Name;
    std::string Action;
};

// What the object card shows beside the catalogue entry: the icon at its own size, every image
// of its draw groups, its interactions and its slots. Texts 8-bit as stored.
struct ObjectDetails {
    ObjectIcon Icon;
    std::vector<DrawGroupImage> Images;
    std::vector<ObjectInteraction> Interactions;
    FieldRows Slots;
    std::vector<std::string> Notes;
};

// The details of object `position` of the file. Throws ObjectFileError when the file cannot be
// read, std::out_of_range when it holds no such object.
ObjectDetails ReadObjectDetails(const FileSpan& file, std::size_t position,
                                const BitmapFileReader& readBitmap);

// "left front, near": a DGRP image's direction bit and zoom in words; the numbers where they
// are none of the known ones.
std::string DirectionZoomText(std::uint32_t direction, std::uint32_t zoom);

#pragma once

#include "iff/ChunkRecord.h"
#include "objects/FieldView.h"
#include "objects/FieldViewContext.h"

#include <cstdint>
#include <span>
#include <vector>

// An rsmp body (the resource map, a directory of the file's chunks): the header 0, version,
// "pamr", the map's size and the type count (32-bit each), then per type its code (stored
// reversed, as the tag is) and its chunk count, then per chunk its file offset, ID, flags and
// name. In version 0 the ID is 16-bit and the name ends with a zero byte, padded to an even
// length; in version 1 the ID is 32-bit and a count byte leads the name. Those two layouts are
// as commonly described, so the chunk rows are unverified. Each chunk row says whether the
// file's chunks as read (`chunks`, by offset) hold that chunk at that offset, and links to it.
FieldRows ReadResourceMap(std::span<const std::uint8_t> body, const ChunksByOffset& chunks);

#pragma once

#include "drawgroups/DrawGroup.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"

#include <cstdint>
#include <span>
#include <string>

// Reads a DGRP body (versions 20000, 20001, 20003 and 20004, each in its own layout) and
// composes every group that has entries, fetching each entry's SPR2 sprite through the
// source. Anything else, or no group, gives Version 0, GroupCount 0 and no groups.
// A body that ends early keeps what is wholly present: a group whose header is cut short, or
// an entry whose bytes are, is not created, GroupCount and EntryCount are the numbers read,
// and CutShort is set. Reading also stops after MaxDrawGroups groups or MaxDrawGroupEntries
// entries in all. All images of one call stay within MaxDecodePixels together; past that, or
// for a composite too large, OutOfMemoryError is thrown. Entries naming one sprite share its
// decode.
CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk);
// The same, charging the images to a budget shared with the caller's other images.
CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk, PixelBudget& budget);
// The same, looking the sprites up in the file.
CDGRPChunk DecodeDGRPChunk(const std::string& fileName, const CIFFType& chunk);

// The first step alone: the groups and their entries' fields as stored, each entry with an
// empty sprite, no composite; the same acceptance and stopping rules.
CDGRPChunk ReadDrawGroupRecords(std::span<const std::uint8_t> body);

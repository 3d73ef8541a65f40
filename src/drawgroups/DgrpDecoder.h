#pragma once

#include "drawgroups/DrawGroup.h"
#include "iff/ChunkRecord.h"

#include <string>

// Reads a DGRP body (versions 20000 and 20004, one layout) and composes every group that has
// entries, fetching each entry's SPR2 sprite from the file. Anything else, or no group,
// gives Version 0, GroupCount 0 and no groups.
// A body that ends early keeps what is wholly present: a group whose 12-byte header is cut
// short, or an entry whose 32 bytes are, is not created, and GroupCount and EntryCount are
// the numbers read. Reading also stops after MaxDrawGroups groups or MaxDrawGroupEntries
// entries in all. All images of one call stay within MaxDecodePixels together; past that, or
// for a composite too large, OutOfMemoryError is thrown.
CDGRPChunk DecodeDGRPChunk(const std::string& fileName, const CIFFType& chunk);

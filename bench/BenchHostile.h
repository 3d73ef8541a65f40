#pragma once

// The hostile files that once froze a click for many seconds: streams run again and again,
// and lookups that each walk 100,000 empty chunks. Each holds the chunk to select ("SPR2" or
// "DGRP") and everything its decode looks up; 2 to 8 MB each.

#include "BenchObjects.h"

namespace bench {

// The chunk and the number of sprites or entries that name the same work over and over.
inline constexpr std::uint32_t HostileCount = 4096;
// The commands of the long stream: a million words.
inline constexpr std::size_t LongStreamWords = std::size_t{1} << 20;
// The empty chunks every lookup of the scanning shapes would walk past.
inline constexpr std::size_t EmptyChunks = 100'000;

// An SPR2 chunk of 4,096 sprites whose offsets all name one header and its stream of a
// million commands.
const ObjectFile& SharedStreamSpritesFile();

// An SPR2 chunk of 4,096 sprite headers back to back, the last followed by the long stream:
// every sprite's stream runs on through all later headers into it.
const ObjectFile& OverlappingStreamsFile();

// A DGRP chunk of one group of 4,096 entries, entry i naming sprite i (every other one
// mirrored) of the SPR2 chunk of SharedStreamSpritesFile.
const ObjectFile& SharedStreamDrawGroupFile();

// An SPR2 chunk of 4,096 one-pixel sprites, each naming a palette the file lacks before the
// chunk's own, which sits behind 100,000 empty chunks.
const ObjectFile& ScanningSpritesFile();

// A DGRP chunk of 4,096 entries naming the sprites of ScanningSpritesFile, whose SPR2 chunk
// and palette both sit behind 100,000 empty chunks.
const ObjectFile& ScanningDrawGroupFile();

} // namespace bench

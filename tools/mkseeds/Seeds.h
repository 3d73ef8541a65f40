#pragma once

// The starting inputs of each fuzz harness, built with the testkit writers so they reach past
// the first checks of every reader: valid files and bodies of each kind, plus a few broken on
// purpose (short bodies, lying counts and sizes).

#include "testkit/ByteWriter.h"

#include <string>
#include <utility>
#include <vector>

using SeedSet = std::vector<std::pair<std::string, testkit::Bytes>>;

SeedSet ChunkTableSeeds();
SeedSet PaletteSeeds();
SeedSet Spr2Seeds();
SeedSet SprSharpSeeds();
SeedSet DgrpSeeds();
SeedSet StringTableSeeds();
SeedSet NeighbourListSeeds();
SeedSet BmpSeeds();
SeedSet ObjectSeeds();
SeedSet FarSeeds();
SeedSet ArchiveEntrySeeds();
SeedSet CatalogueSeeds();
SeedSet CheckSeeds();

// The palette body every sprite seed draws with: colour c is RGB(c, 255 - c, c / 2).
testkit::Bytes SeedPalette(std::size_t entries = 256);

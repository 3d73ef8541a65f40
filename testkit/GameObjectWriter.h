#pragma once

// A whole object file as the game's are laid out, every chunk of a known version and whole,
// for the folder check's tests and benchmark: one OBJD per GUID with its strings, routine,
// sprites and draw group, and a resource map that lists every chunk.
//
//   IffWriter chair = GameObjectFile({0x1234});
//   chair.Chunk("OBJD", 999, "", ObjdBody(80, {{0, 137}}));   // one more, planted
//   WriteFile(path, WithResourceMap(chair).Build());

#include "testkit/IffWriter.h"

#include <cstdint>
#include <vector>

namespace testkit {

// The chunks of an object file without its map: per GUID (index i) an OBJD of version 138
// (ID 128 + i), then one STR#, CTSS, BHAV, TTAB, PALT, SPR2, SPR# and DGRP for them all.
IffWriter GameObjectFile(const std::vector<std::uint32_t>& guids);

// The file with an rsmp chunk (version 0) at its end listing every chunk before it, and the
// header pointing at it.
IffWriter WithResourceMap(IffWriter file);

} // namespace testkit

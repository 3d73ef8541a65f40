// The draw group preview's decoder on a whole file: every DGRP chunk read (in each of its
// four layouts) and composed, each entry's SPR2 sprite and palette fetched from the same
// hostile file, and every group's rows made.

#include "FuzzInput.h"

#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "iff/Limits.h"
#include "iff/MemoryChunkSource.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void CheckGroup(const CDrawGroup& group) {
    const std::size_t n = group.EntryCount;
    for (const auto* list :
         {&group.SpriteIds, &group.SpriteIndices, &group.OffsetsX, &group.OffsetsY, &group.Words5,
          &group.EntryFlags, &group.Words7, &group.Words8}) {
        if (list->size() != n) {
            fuzz::Fail("an entry list differs from the entry count");
        }
    }
    if (group.Sprites.size() != n || (n != 0) != (group.Composite != nullptr)) {
        fuzz::Fail("sprites or composite do not match the entries");
    }
    if (!group.EntryTypes.empty() && group.EntryTypes.size() != n) {
        fuzz::Fail("the entry types differ from the entry count");
    }
}

void CheckChunk(const CDGRPChunk& decoded) {
    if (decoded.GroupCount != decoded.DrawGroups.size() ||
        decoded.DrawGroups.size() > static_cast<std::size_t>(MaxDrawGroups)) {
        fuzz::Fail("group count differs from the groups");
    }
    std::size_t entries = 0;
    for (const CDrawGroup& group : decoded.DrawGroups) {
        CheckGroup(group);
        if (DrawGroupRows(decoded.Version, group).size() < 3 + group.EntryCount) {
            fuzz::Fail("an entry without its rows");
        }
        (void)GroupViewText(group);
        entries += group.EntryCount;
    }
    if (entries > static_cast<std::size_t>(MaxDrawGroupEntries)) {
        fuzz::Fail("more entries than the limit");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryChunkSource source({data, data + size});
    for (const CIFFType& chunk : fuzz::ChunksOfType(fuzz::TableOf(source), "DGRP")) {
        try {
            CheckChunk(DecodeDGRPChunk(source, chunk));
        } catch (const OutOfMemoryError&) {
            // A composite or the images together past the limits are refused before allocating.
        }
    }
    return 0;
}

/*
 * Writes two pictures for a draw group that has a composite: the composite itself, and one
 * composed anew with depth. Groups without one get a note instead, and the loop goes on.
 */
#include "drawgroups/DepthCompositor.h"
#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "export/ChunkExporters.h"
#include "export/ExportPictures.h"

void ExportDrawGroups(ChunkSource& source, const CIFFType& chunk, ChunkOutput& out,
                      PixelBudget& budget) {
    const CDGRPChunk decoded = DecodeDGRPChunk(source, chunk, budget);
    if (decoded.DrawGroups.empty()) {
        out.Note("no draw group could be read (a version other than 20000, 20001, 20003 and "
                 "20004, or no group)");
    }
    Spr2SpriteFetcher sprites(source);
    for (std::size_t k = 0; k < decoded.DrawGroups.size(); ++k) {
        const CDrawGroup& group = decoded.DrawGroups[k];
        const std::string name = "group " + std::to_string(k);
        // Recorded before the composite is checked, so a group without pictures still has its view
        // in the report.
        out.Group({k, DirectionText(group.GroupFlags), ZoomText(group.GroupParam)});
        if (!group.Composite || group.Composite->Empty()) {
            out.Note(name + (group.Composite ? " places none of its sprites" : " has no entries") +
                     ", so it has no composite");
            continue;
        }
        // The number is the group's index from 0: group 2 gives "_2.png" and "_2_depth.png" after
        // the stem.
        const std::string suffix = "_" + std::to_string(k);
        out.Png(suffix, KeyedPicture(*group.Composite, clFuchsia, budget));
        out.Png(suffix + "_depth",
                PictureWithAlpha(ComposeWithDepth(sprites, group, budget, "draw " + name), budget));
    }
}

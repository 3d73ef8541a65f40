/*
 * Assembles an object file whose chunks refer to each other consistently: each OBJD names draw
 * group 100, whose one entry draws from sprite 100, and the sprites use palette 7. Changing one of
 * these IDs means changing its counterpart. WithResourceMap() comes last, since chunks added after
 * it are not in the map.
 */
#include "testkit/GameObjectWriter.h"

#include "testkit/DrawGroupWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

namespace testkit {

namespace {

constexpr std::uint16_t PaletteId = 7;

Bytes Objd(std::uint32_t guid) {
    Bytes body = ObjdBody(108, {{ObjdField::Version, 138}, {ObjdField::BaseGraphic, 100}});
    PutObjdGuid(body, guid);
    return body;
}

Bytes Spr2() {
    Spr2Commands rows;
    // One row of two pixels, to match the 2 x 1 size given to the sprite below.
    rows.Row().Pixels({{10, 1}, {20, 2}}).End();
    return Spr2Body({Spr2Sprite(2, 1, PaletteId, rows.Data())}, PaletteId);
}

Bytes SprSharp() {
    SprSharpCommands rows;
    // A single blank row covers the sprite's height of 1.
    rows.Start().BlankRows(1).End();
    return SprSharpBody({SprSharpSprite(2, 1, rows.Data())}, PaletteId);
}

} // namespace

IffWriter GameObjectFile(const std::vector<std::uint32_t>& guids) {
    IffWriter file;
    for (std::size_t i = 0; i < guids.size(); ++i) {
        file.Chunk("OBJD", static_cast<std::uint32_t>(128 + i), "object", Objd(guids[i]));
    }
    file.Chunk("STR#", 128, "body strings", FormattedStringTable(0xFFFF, {{"one"}, {"two"}}));
    file.Chunk("CTSS", 2000, "catalogue",
               FormattedStringTable(0xFFFD, {{"A chair", ""}, {"To sit on", ""}}));
    file.Chunk("BHAV", 4096, "main", BhavBody({BhavInstruction{}}));
    file.Chunk("TTAB", 128, "interactions", TtabBody(8, {}));
    file.Chunk("PALT", PaletteId, "palette", PaltBody({}));
    file.Chunk("SPR2", 100, "sprites", Spr2());
    file.Chunk("SPR#", 200, "old sprites", SprSharp());
    file.Chunk("DGRP", 100, "group", DgrpBody({DgrpGroup(0, {DgrpEntry(100, 0, 0, 0)})}));
    return file;
}

IffWriter WithResourceMap(IffWriter file) {
    // Built before the rsmp chunk is added, so the map does not list itself.
    const Bytes map = ResourceMap(MapTypesOf(file), 0);
    file.Chunk("rsmp", 0, "", map);
    // The chunk just added is the last one, so its index is the count less one. The file came in
    // by value, so a caller's copy keeps its old header.
    return file.MapAtChunk(file.Chunks().size() - 1);
}

} // namespace testkit

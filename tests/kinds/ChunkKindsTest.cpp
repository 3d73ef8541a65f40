/*
 * Checks the table that assigns a chunk type its kind, preview and export form, then one kind's
 * text dump. Types are looked up through ChunkKindOf with small chunks made in memory; the table
 * itself is walked to see that no type name occurs twice and that the fallback row ends it. The
 * dump test sends a palette through ChunkViewLines and reads single cells of the resulting lines.
 */
#include "kinds/ChunkKinds.h"
#include "kinds/ChunkViewLines.h"

#include "iff/MemoryChunkSource.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

CIFFType Chunk(std::string type, testkit::Bytes body) {
    CIFFType chunk;
    chunk.Type = std::move(type);
    chunk.ResourceId = 1;
    // The size is taken before the body is moved into the shared buffer; afterwards the vector
    // would no longer hold it.
    chunk.DataSize = static_cast<std::int32_t>(body.size());
    chunk.Data = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
    return chunk;
}

// What the window, the dump and the export do with a type all come from its one row.
TEST(ChunkKinds, EachTypeHasOneRowForEveryConsumer) {
    // Mixed case in spr2, Ctss and rsmp shows that the lookup ignores case. An unlisted type and
    // an empty one both fall to the Bytes row.
    const struct {
        const char* Type;
        ChunkKindId Kind;
        PreviewKind Preview;
        ExportForm Export;
    } cases[] = {
        {"PALT", ChunkKindId::Palette, PreviewKind::Palette, ExportForm::Palette},
        {"spr2", ChunkKindId::Spr2, PreviewKind::Spr2, ExportForm::Spr2},
        {"SPR#", ChunkKindId::SprSharp, PreviewKind::SprSharp, ExportForm::SprSharp},
        {"DGRP", ChunkKindId::DrawGroup, PreviewKind::DrawGroup, ExportForm::DrawGroups},
        {"FBMP", ChunkKindId::Bitmap, PreviewKind::Bitmap, ExportForm::Bitmap},
        {"Ctss", ChunkKindId::StringTable, PreviewKind::Text, ExportForm::Grid},
        {"NBRS", ChunkKindId::NeighbourList, PreviewKind::Text, ExportForm::Grid},
        {"OBJD", ChunkKindId::Fields, PreviewKind::Fields, ExportForm::Grid},
        {"rsmp", ChunkKindId::Fields, PreviewKind::Fields, ExportForm::Grid},
        {"XXXX", ChunkKindId::Bytes, PreviewKind::Hex, ExportForm::Body},
        {"", ChunkKindId::Bytes, PreviewKind::Hex, ExportForm::Body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        const ChunkKind& kind = ChunkKindOf(Chunk(c.Type, {}));
        EXPECT_EQ(kind.Id, c.Kind);
        EXPECT_EQ(kind.Preview, c.Preview);
        EXPECT_EQ(kind.Export, c.Export);
        // A row has a grid exactly when it exports as one.
        EXPECT_EQ(kind.Grid != nullptr, c.Export == ExportForm::Grid);
    }
}

TEST(ChunkKinds, NoTypeIsNamedByTwoRows) {
    std::set<std::string_view> seen;
    for (const ChunkKind& kind : ChunkKinds()) {
        for (const std::string_view type : kind.Types) {
            EXPECT_TRUE(seen.insert(type).second) << type;
        }
    }
    EXPECT_TRUE(ChunkKinds().back().Types.empty()) << "the fallback comes last";
}

// A palette dumps as the window's grid: 16 rows of 16 colours, each row led by its first entry.
TEST(ChunkKinds, APaletteDumpsAsSixteenRowsOfSixteenColours) {
    std::vector<TColor> colours(256, 0);
    // TColor keeps red in its lowest byte, so 0x00FF8000 prints as #0080ff. Entry e is in line e /
    // 16 + 1, after the heading: 17 is the second colour of lines[2], 255 the last of lines[16].
    colours[0] = 0x000000FF;   // red
    colours[17] = 0x00FF8000;  // blue 255, green 128
    colours[255] = 0x00FF00FF; // fuchsia
    MemoryChunkSource source(testkit::Bytes{});
    const std::vector<CIFFType> table;
    const FieldViewContext file(table);
    const std::vector<std::string> lines =
        ChunkViewLines({source, file, {}}, Chunk("PALT", testkit::PaltBody(colours)));
    ASSERT_EQ(lines.size(), 17U);
    EXPECT_EQ(lines[0],
              "Entry\t+0\t+1\t+2\t+3\t+4\t+5\t+6\t+7\t+8\t+9\t+10\t+11\t+12\t+13\t+14\t+15");
    EXPECT_TRUE(lines[1].starts_with("0\t#ff0000\t#000000\t")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("16\t#000000\t#0080ff\t")) << lines[2];
    EXPECT_TRUE(lines[16].ends_with("\t#000000\t#ff00ff")) << lines[16];
}

} // namespace

/*
 * Makes inputs for three readers: the chunk table of an IFF file, string tables and neighbour
 * lists. Each set begins with well-formed data and adds cases where a size, count, offset or
 * signature disagrees with the content. SeveralChunks() returns a new writer every time, so the
 * changes of one seed do not reach the next.
 */
#include "Seeds.h"

#include "testkit/IffWriter.h"
#include "testkit/TableWriter.h"

using testkit::Bytes;

namespace {

testkit::IffWriter SeveralChunks() {
    testkit::IffWriter file;
    file.Chunk("PALT", 1, "colours", SeedPalette(4));
    file.Chunk("STR#", 300, "greetings", testkit::CountedStringTable({"Hello", "World"}));
    // Repeats type STR# and ID 300 from the chunk above, so a lookup by type and ID finds two
    // candidates.
    file.Chunk("STR#", 300, "same type and ID", Bytes{0, 0});
    file.Chunk("XXXX", 7, "unknown kind", Bytes{1, 2, 3, 4, 5});
    // The fifth chunk, index 4, which is the number that MapAtChunk(4) uses below. Adding a chunk
    // before it means changing that number too.
    file.Chunk("rsmp", 0, "", testkit::ResourceMapBody(3));
    return file;
}

} // namespace

SeedSet ChunkTableSeeds() {
    testkit::ChunkSpec huge;
    huge.Type = "BMP_";
    huge.Id = 5;
    huge.Body = Bytes(8, 0x42);
    huge.SizeField = 0x7FFFFFF0U; // far past the end of the file
    testkit::ChunkSpec tiny;
    tiny.Type = "STR#";
    tiny.SizeField = 10; // cannot hold its own header: ends the table
    // In "size-too-small" a PALT chunk follows the tiny one, so there is something left in the
    // file after the point where the table ends.
    return {
        {"with-map", SeveralChunks().MapAtChunk(4).Build()},
        {"no-map", SeveralChunks().NoMap().Build()},
        {"map-outside", SeveralChunks().MapOffset(0xFFFFFF00U).Build()},
        {"cut-header", SeveralChunks().Trailer(Bytes{'S', 'P', 'R', '2', 0, 0}).Build()},
        {"size-past-end", SeveralChunks().Chunk(huge).Build()},
        {"size-too-small", SeveralChunks().Chunk(tiny).Chunk("PALT", 2, "after").Build()},
        {"wrong-signature",
         SeveralChunks().Signature("IFF FILE 2.1:TYPE FOLLOWED BY SIZE").Build()},
        {"version-20", SeveralChunks().Version20().Build()},
        {"header-only", testkit::IffWriter().Build()},
    };
}

SeedSet StringTableSeeds() {
    using testkit::FormattedStringTable;
    // "counted-lying" holds one string but passes 40 as the count. The "format-fffc" sets hold
    // one, one and two strings, so the sets differ in length, and some texts use bytes above 0x7F
    // that are not valid UTF-8.
    return {
        {"counted", testkit::CountedStringTable({"Hello", "", "Caf\xE9"})},
        {"counted-lying", testkit::CountedStringTable({"one"}, 40)},
        {"format-fffc",
         testkit::LanguageSetsTable({{{"Sit", "on the bench", 1}},
                                     {{"", "", 2}},
                                     {{"\x82\xA0", "", 15}, {"Zaj\xB9\xE6", "", 16}}})},
        {"format-fffd", FormattedStringTable(0xFFFD, {{"Dance", "note", 3}})},
        {"format-fffe", FormattedStringTable(0xFFFE, {{"Wall", "brick"}, {"Roof", ""}})},
        {"format-ffff", FormattedStringTable(0xFFFF, {{"first"}, {""}, {"third"}})},
    };
}

SeedSet NeighbourListSeeds() {
    using testkit::NeighbourListBody;
    // The last seed claims 0x7FFFFFFF both for the number of lists and for the length of its one
    // list, of which one word is written. A reader that reserves memory by either count before
    // comparing it with the bytes left would ask for gigabytes.
    return {
        {"short-header", NeighbourListBody({{.Name = "Ada", .Id = 1},
                                            {.Name = "Bo", .Id = 255, .HasBlock = true}})},
        {"long-header", NeighbourListBody({{.Name = "Cyd", .Id = 0x12345, .List = {{.Count = 2}}},
                                           {.Name = "Dee", .Id = -1, .TrailingZeros = 2}},
                                          true)},
        {"hostile-list", NeighbourListBody({{.Name = "Eve",
                                             .List = {{.Count = 0x7FFFFFFF, .WordsWritten = 1}},
                                             .ListCount = 0x7FFFFFFF}})},
    };
}

/*
 * Makes inputs for checking whole files: object files with a right and a wrong resource map, one
 * with cut chunks, a house and an archive.
 */
#include "Seeds.h"

#include "testkit/FarWriter.h"
#include "testkit/GameObjectWriter.h"
#include "testkit/HouseWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

using testkit::Bytes;
using testkit::IffWriter;

namespace {

Bytes Object(std::uint32_t guid) {
    // Each file holds two GUIDs in a row, so Object(1) has 1 and 2. The archive seed stores
    // Object(1) under two names, which repeats both GUIDs across files.
    return testkit::WithResourceMap(testkit::GameObjectFile({guid, guid + 1})).Build();
}

// An object file whose map names a chunk by another ID.
Bytes MisMapped() {
    IffWriter file = testkit::GameObjectFile({1});
    // The types are collected before the map chunk is added, so the map does not list itself.
    // Afterwards the map is the last chunk, at index size - 1.
    auto types = testkit::MapTypesOf(file);
    types.back().Chunks.back().Id += 1;
    file.Chunk("rsmp", 0, "", testkit::ResourceMap(types, 0));
    file.MapAtChunk(file.Chunks().size() - 1);
    return file.Build();
}

} // namespace

SeedSet CheckSeeds() {
    IffWriter cut = testkit::GameObjectFile({7});
    cut.Chunk("STR#", 300, "", testkit::FormattedStringTable(0xFFFD, {{"one", "x"}}, 9));
    cut.Chunk({"DGRP", 7, "", Bytes{0x24, 0x4E, 9, 0, 0, 0}, 0, 200});
    return {
        {"object", Object(0x100)},
        {"mis-mapped", MisMapped()},
        {"cut", cut.Build()},
        {"house", IffWriter()
                      .Chunk("objt", 0, "", testkit::ObjtBody(3, {{.Guid = 5, .Name = "chair"}}))
                      .Chunk("WALm", 0, "", testkit::NameMapBody("mLAW", {{1, "marble"}}))
                      .Build()},
        {"archive", testkit::FarWriter()
                        .Entry("chair.iff", Object(1))
                        .Entry("Objects\\lamp.iff", Object(1))
                        .Entry("sofa.wll", Bytes{'n', 'o'})
                        .Build()},
    };
}

/*
 * Makes sets of named FAR archives, sound and damaged ones, as inputs for a harness. Objects()
 * builds the sound base archive anew on each call, so a change chained onto it in FarSeeds stays
 * within that one seed. ArchiveEntrySeeds turns the sets from DgrpSeeds and Spr2Seeds into archive
 * entries and also passes each of their files on alone.
 */
#include "Seeds.h"

#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"

using testkit::Bytes;
using testkit::FarWriter;
using testkit::FarWriterEntry;

namespace {

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// An archive of the game's kind: IFF files in sub-folders with both separators, and others.
FarWriter Objects() {
    FarWriter archive;
    archive.Entry("objects/chair.iff", testkit::IffWriter().Chunk("STR#", 1, "chair").Build());
    archive.Entry("objects\\lamp.iff", testkit::IffWriter().NoMap().Build());
    archive.Entry("readme.txt", Text("plain text"));
    return archive;
}

} // namespace

SeedSet FarSeeds() {
    // The number after the data is far larger than the five bytes of data.
    FarWriterEntry pastEnd{"past-end.iff", Text("short"), 0x7FFFFFF0U, {}, {}, {}};
    FarWriterEntry longName{"long-name", Text("x"), {}, {}, {}, 0x7FFFFFFFU};
    // The name with control characters passes its length, 7, because a plain C string would end at
    // the NUL after "ctrl" and lose the last characters.
    return {
        {"objects", Objects().Build()},
        {"out-of-order", Objects().DataInReverseOrder().Build()},
        {"duplicates", Objects().Entry("objects/chair.iff", Text("again")).Build()},
        {"hostile-names", FarWriter()
                              .Entry("../../outside.iff", Text("a"))
                              .Entry("C:\\Windows\\con.iff", Text("b"))
                              .Entry(std::string("ctrl\0\n\x7F", 7), Text("c"))
                              .Build()},
        {"entry-past-end", Objects().Entry(pastEnd).Build()},
        {"name-past-end", Objects().Entry(longName).Build()},
        {"count-past-manifest", Objects().EntryCount(0xFFFFFFFFU).Build()},
        {"manifest-outside", Objects().ManifestOffset(0xFFFFFF00U).Build()},
        {"two-byte-names", Objects().TwoByteNameLengths().Build()},
        {"version-3", Objects().Version(3).Build()},
        {"dbpf", testkit::DbpfPackage()},
        {"empty", FarWriter().Build()},
    };
}

SeedSet ArchiveEntrySeeds() {
    // IFF files whose draw groups and sprites look up palettes and sprites, on their own (the
    // harness puts them into an archive) and inside archives of their own.
    SeedSet seeds;
    FarWriter archive;
    for (const SeedSet& set : {DgrpSeeds(), Spr2Seeds()}) {
        for (const auto& [name, bytes] : set) {
            seeds.emplace_back(name, bytes);
            archive.Entry("objects/" + name + ".iff", bytes);
        }
    }
    // The archive is built in its normal order first, before the same writer is asked to reverse
    // its data.
    seeds.emplace_back("archive", archive.Build());
    seeds.emplace_back("archive-out-of-order", archive.DataInReverseOrder().Build());
    seeds.emplace_back("archive-of-others", Objects().Build());
    return seeds;
}

/*
 * Checks how a FAR archive's manifest is read, from well-formed archives to falsified ones.
 * Archives are built in memory, written to the fixture's temporary file and read back from there,
 * so later checks can open that same file for an entry's bytes. Trouble is expected at three
 * levels: an exception when no manifest can be read, a problem text when fewer entries are found
 * than claimed, and damage marked on a single entry while its neighbours stay usable. The last
 * test goes on from the manifest to tell which entries are IFF files.
 */
#include "archive/FarArchive.h"

#include "iff/FileSummary.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::FarWriter;
using testkit::FarWriterEntry;

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

struct ExpectedEntry {
    std::string Name;
    // The bytes the entry's range must hold; unchecked for a damaged entry.
    Bytes Data;
    // A part of the damage text; empty for an entry that can be opened.
    std::string Damage;
};

// One archive and what reading it must give. A non-empty Error ends the check there, so Entries
// and Problem count only for an archive whose manifest is read; Entries stand in the manifest's
// order.
struct ArchiveCase {
    std::string Name;
    FarWriter Archive;
    std::vector<ExpectedEntry> Entries;
    std::string Problem;
    // The one-line reason reading fails; empty when the manifest is read.
    std::string Error;
};

// Leaves the writer's overriding fields empty, so a case falsifies just the field it sets and the
// others are written from the real data: two-sizes below sets only the second size and still gets
// 3 for the first.
FarWriterEntry NewEntry(std::string name, Bytes data) {
    return {std::move(name), std::move(data), {}, {}, {}, {}};
}

std::vector<ArchiveCase> Cases() {
    std::vector<ArchiveCase> cases;
    cases.push_back({"empty", FarWriter(), {}, "", ""});
    cases.push_back({"one entry",
                     FarWriter().Entry("chair.iff", Text("chair bytes")),
                     {{"chair.iff", Text("chair bytes"), ""}},
                     "",
                     ""});
    cases.push_back({"sub-folder names and both separators",
                     FarWriter()
                         .Entry("objects/chairs/chair.iff", Text("a"))
                         .Entry("objects\\lamps\\lamp.iff", Text("bb"))
                         .Entry("mixed/sep\\arated.iff", Text("ccc")),
                     {{"objects/chairs/chair.iff", Text("a"), ""},
                      {"objects\\lamps\\lamp.iff", Text("bb"), ""},
                      {"mixed/sep\\arated.iff", Text("ccc"), ""}},
                     "",
                     ""});
    // Entries stay in manifest order although their data lies backwards in the file; a reader that
    // worked out offsets by adding up sizes would fetch the wrong bytes.
    cases.push_back(
        {"entries out of order",
         FarWriter()
             .Entry("first", Text("one"))
             .Entry("second", Text("two two"))
             .Entry("third", Text("3"))
             .DataInReverseOrder(),
         {{"first", Text("one"), ""}, {"second", Text("two two"), ""}, {"third", Text("3"), ""}},
         "",
         ""});
    cases.push_back({"duplicate names, every entry kept",
                     FarWriter().Entry("same.iff", Text("old")).Entry("same.iff", Text("new")),
                     {{"same.iff", Text("old"), ""}, {"same.iff", Text("new"), ""}},
                     "",
                     ""});
    // The count ends the manifest: with one entry claimed and found, the five zero bytes are
    // neither a second entry nor a problem.
    cases.push_back({"bytes after the manifest",
                     FarWriter().Entry("a", Text("x")).Trailer(Bytes(5, 0)),
                     {{"a", Text("x"), ""}},
                     "",
                     ""});

    FarWriterEntry tooLong = NewEntry("too-long", Text("short"));
    // The field claims 1000 bytes where 5 were stored. The damage stays with this entry: the next
    // one has its own offset and is still read in full.
    tooLong.SizeField = 1000;
    cases.push_back({"an entry past the end",
                     FarWriter().Entry(tooLong).Entry("fine", Text("fine bytes")),
                     {{"too-long", {}, "its 1000 bytes at offset 16 run past the end"},
                      {"fine", Text("fine bytes"), ""}},
                     "",
                     ""});
    // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits.
    FarWriterEntry wraps = NewEntry("wraps", Text("w"));
    // The archive has 42 bytes: 16 of header, 1 of data, 4 of count, 16 of fields and 5 of name. A
    // wrapped end of 16 would pass as inside it, so the range check must not add in 32 bits.
    wraps.OffsetField = 0xFFFFFFF0U;
    wraps.SizeField = 0x20;
    cases.push_back({"an offset and size that wrap in 32 bits",
                     FarWriter().Entry(wraps),
                     {{"wraps", {}, "at offset 4294967280 run past the end"}},
                     "",
                     ""});
    FarWriterEntry twoSizes = NewEntry("two-sizes", Text("abc"));
    twoSizes.SecondSizeField = 2;
    cases.push_back({"two different sizes",
                     FarWriter().Entry(twoSizes),
                     {{"two-sizes", {}, "its two sizes differ (3 and 2)"}},
                     "",
                     ""});
    FarWriterEntry nameBeyond = NewEntry("named", Text("data"));
    // Without a usable name length the start of the next entry is unknown, so reading ends here:
    // the entry is kept as damaged and the manifest reports 1 of 2.
    nameBeyond.NameLengthField = 0x7FFFFFFF;
    cases.push_back(
        {"a name length beyond the file",
         FarWriter().Entry(nameBeyond).Entry("never reached", Text("x")),
         // The name holds every byte after its length field: the rest of the
         // manifest, the second entry's fields (1, 1, 20, 13) and name.
         {{"named" + std::string("\1\0\0\0\1\0\0\0\x14\0\0\0\x0D\0\0\0", 16) + "never reached",
           {},
           "its name of 2147483647 bytes runs past the end of the archive"}},
         "The manifest holds only 1 of the 2 entries it claims",
         ""});
    cases.push_back({"N far beyond the manifest",
                     FarWriter().Entry("a", Text("1")).Entry("b", Text("2")).EntryCount(1000000),
                     {{"a", Text("1"), ""}, {"b", Text("2"), ""}},
                     "The manifest holds only 2 of the 1000000 entries it claims",
                     ""});
    cases.push_back({"N of 2^32 - 1 beyond the limit",
                     FarWriter().Entry("a", Text("1")).EntryCount(0xFFFFFFFFU),
                     {{"a", Text("1"), ""}},
                     "The manifest holds only 1 of the 4294967295 entries it claims",
                     ""});
    cases.push_back({"a manifest offset past the end",
                     FarWriter().Entry("a", Text("1")).ManifestOffset(100000),
                     {},
                     "",
                     // Header 16, data 1, count 4, entry 16 + 1.
                     "The FAR archive's manifest (offset 100000) lies outside the archive (38 "
                     "bytes)"});
    // Offset 12 is inside the file but before the end of the 16-byte header, so a check against
    // the file's size alone would let it through.
    cases.push_back({"a manifest offset inside the header",
                     FarWriter().ManifestOffset(12),
                     {},
                     "",
                     "The FAR archive's manifest (offset 12) lies inside its header"});
    cases.push_back({"a version-3 header",
                     FarWriter().Entry("a", Text("1")).Version(3),
                     {},
                     "",
                     "FAR archive version 3 is not supported"});
    // With 2-byte name lengths the names and later entries start earlier than the 4-byte layout
    // expects, so the archive is refused as a whole instead of listing misread entries.
    cases.push_back({"the later game's variant with 2-byte name lengths",
                     FarWriter()
                         .Entry("objects/chair.iff", Text("chair"))
                         .Entry("lamp.iff", Text("lamp"))
                         .TwoByteNameLengths(),
                     {},
                     "",
                     "This FAR archive has 2-byte name lengths, the variant of a later game; it "
                     "is not supported"});
    // Without entries the two layouts are the same bytes.
    cases.push_back({"the variant without entries reads as empty",
                     FarWriter().TwoByteNameLengths(),
                     {},
                     "",
                     ""});
    return cases;
}

class FarArchive : public ::testing::Test {
protected:
    // Leaves the bytes on disk after parsing; tests that need entry data open temp.Path()
    // afterwards and get the archive last read.
    FarManifest Read(const Bytes& bytes) {
        testkit::WriteFile(temp.Path(), bytes);
        return ReadFarManifest(temp.Path());
    }
    // Returns the message so that its whole text can be compared. Only ArchiveFormatError is
    // caught; another exception escapes and fails the test.
    std::string ErrorReading(const Bytes& bytes) {
        try {
            Read(bytes);
        } catch (const ArchiveFormatError& error) {
            return error.what();
        }
        return "no error";
    }
    testkit::TempFile temp{".far"};
};

// Cuts the result to the count ReadAt returns, so a range reaching past the end gives fewer bytes
// and fails the comparison, instead of zeros filling the gap.
Bytes BytesAt(const std::string& path, std::uint32_t offset, std::uint32_t size) {
    auto file = InputFile::Open(path);
    Bytes bytes(size);
    bytes.resize(file->ReadAt(offset, bytes));
    return bytes;
}

TEST_F(FarArchive, ReadsEveryArchiveOfTheTable) {
    for (const ArchiveCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const Bytes bytes = c.Archive.Build();
        if (!c.Error.empty()) {
            EXPECT_EQ(ErrorReading(bytes), c.Error);
            continue;
        }
        const FarManifest manifest = Read(bytes);
        EXPECT_EQ(manifest.ArchiveSize, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(manifest.ManifestOffset, c.Archive.ManifestStart());
        EXPECT_EQ(manifest.Problem, c.Problem);
        // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
        ASSERT_EQ(manifest.Entries.size(), c.Entries.size());
        for (std::size_t i = 0; i < c.Entries.size(); ++i) {
            SCOPED_TRACE(i);
            const FarEntry& entry = manifest.Entries[i];
            const ExpectedEntry& expected = c.Entries[i];
            EXPECT_EQ(manifest.Name(entry), expected.Name);
            if (expected.Damage.empty()) {
                EXPECT_FALSE(entry.Damaged()) << manifest.DamageText(entry);
                EXPECT_EQ(entry.Offset, c.Archive.DataOffsetOf(i));
                EXPECT_EQ(BytesAt(temp.Path(), entry.Offset, entry.Size), expected.Data);
            } else {
                const std::string damage = manifest.DamageText(entry);
                EXPECT_NE(damage.find(expected.Damage), std::string::npos) << damage;
            }
        }
    }
}

// A file counts as a FAR archive once its 8 signature bytes are there: with one byte more it is
// cut short (9 of 16 header bytes), while an empty file gets the same message as a foreign one.
// DBPF and IFF files are named for what they are.
TEST_F(FarArchive, NamesWhatAFileIsWhenItIsNoArchive) {
    const struct {
        Bytes File;
        std::string Error;
    } cases[] = {
        {testkit::DbpfPackage(), "This is a DBPF package, not a file of this game"},
        {testkit::IffWriter().Build(), "This is an IFF file, not a FAR archive"},
        {Text("RIFF....WAVEfmt "),
         "This is not a FAR archive: it does not begin with \"FAR!byAZ\""},
        {{}, "This is not a FAR archive: it does not begin with \"FAR!byAZ\""},
        {Text("FAR!byAZ\x01"), "The FAR archive's header is cut short (9 bytes)"},
        {FarWriter().Version(2).Build(), "FAR archive version 2 is not supported"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReading(c.File), c.Error);
    }
}

TEST_F(FarArchive, AFileThatCannotBeOpenedIsAnOpenError) {
    const std::string missing = temp.Path() + ".missing";
    EXPECT_THROW(ReadFarManifest(missing), FileOpenError);
}

// A name a little past the limit lies in the bytes read with it; one of 300,000 bytes reaches
// past them. Either way only its first bytes are kept.
TEST_F(FarArchive, ANameLongerThanTheLimitIsCutAndTheManifestGoesOn) {
    for (const std::size_t length :
         {std::size_t(MaxArchiveNameLength + 10), std::size_t{300'000}}) {
        SCOPED_TRACE(length);
        const std::string longName(length, 'n');
        const FarManifest manifest =
            Read(FarWriter().Entry(longName, Text("x")).Entry("after", Text("y")).Build());
        ASSERT_EQ(manifest.Entries.size(), 2U);
        EXPECT_EQ(manifest.Name(manifest.Entries[0]), longName.substr(0, MaxArchiveNameLength));
        EXPECT_EQ(manifest.DamageText(manifest.Entries[0]),
                  "its name of " + std::to_string(length) +
                      " bytes is longer than the 4096 bytes a name may have");
        // Found only if the reader steps over the full length claimed, not just the 4096 bytes it
        // keeps.
        EXPECT_EQ(manifest.Name(manifest.Entries[1]), "after");
        EXPECT_FALSE(manifest.Entries[1].Damaged());
        EXPECT_EQ(manifest.Problem, "");
        // The count, two entries' fields, the name kept and "after".
        EXPECT_EQ(manifest.Bytes.size(), 4 + 2 * 16 + MaxArchiveNameLength + 5);
    }
}

// The name plays no part: whatever.name counts as IFF, and an entry that is damaged or shorter
// than the signature is Other.
TEST_F(FarArchive, TellsAnIffEntryByItsSignatureReadingOnlyInsideTheEntry) {
    const Bytes iff = testkit::IffWriter().Chunk("STR#", 1, "s").Build();
    const std::string signature = IffSignature;
    // The first entry holds the signature's first half and the next entry the rest, so
    // reading past the first entry would find a whole signature.
    FarWriterEntry damagedIff = NewEntry("damaged.iff", iff);
    // The bytes are a whole IFF file; only the differing sizes make the entry damaged, which alone
    // must turn its kind to Other.
    damagedIff.SecondSizeField = 1;
    FarWriter archive;
    archive.Entry("half", Text(signature.substr(0, 17)))
        .Entry("rest", Text(signature.substr(17)))
        .Entry("whatever.name", iff)
        .Entry("notes.txt", Text("plain text"))
        .Entry(damagedIff)
        .Entry("empty", {})
        .Entry("House01.iff", testkit::IffWriter().Version20().Build())
        .Entry("other version",
               testkit::IffWriter().Signature("IFF FILE 2.1:TYPE FOLLOWED BY SIZE").Build());
    const FarManifest manifest = Read(archive.Build());
    auto file = InputFile::Open(temp.Path());
    std::vector<FileKind> kinds;
    for (const FarEntry& entry : manifest.Entries) {
        kinds.push_back(ReadEntryKind(*file, entry));
    }
    // In entry order: half, rest, whatever.name, notes.txt, damaged.iff, empty, House01.iff and
    // other version; the 2.0 file is accepted, the 2.1 one is not.
    EXPECT_EQ(kinds, (std::vector<FileKind>{FileKind::Other, FileKind::Other, FileKind::Iff,
                                            FileKind::Other, FileKind::Other, FileKind::Other,
                                            FileKind::Iff, FileKind::Other}));
}

} // namespace

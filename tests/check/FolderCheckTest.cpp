/*
 * Checks which findings come from a folder, a single file or an archive, and that nothing else is
 * reported. Each row of Cases plants files in a temporary folder and lists the findings wanted;
 * one parameterised test runs CheckPath on the folder and compares code, place and part of the
 * message in order. The tests after it cover what a row cannot express: permissions, checks of a
 * path by itself, the older IFF signature, the limit on findings per file and stopping early.
 */
#include "check/FolderCheck.h"
#include "check/FileCheck.h"
#include "check/FindingText.h"
#include "iff/Limits.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/GameObjectWriter.h"
#include "testkit/HouseWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/NamedPipe.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testkit::Bytes;
using testkit::IffWriter;

// A folder the faults of one case are planted in.
class PlantedFolder {
public:
    // An empty relative path means the folder itself, without a slash at the end.
    [[nodiscard]] std::string Path(const std::string& relative = {}) const {
        return relative.empty() ? temp_.Path() : temp_.Path() + "/" + relative;
    }

    // Creates the folders on the way, so a case can name a deep path directly. It is const because
    // it changes the disk and none of the members.
    void Put(const std::string& relative, const Bytes& bytes) const {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        testkit::WriteFile(Path(relative), bytes);
    }
    void PutText(const std::string& relative, std::string_view text) const {
        Put(relative, Bytes(text.begin(), text.end()));
    }
    // A whole object file of these GUIDs, with its map.
    void PutObject(const std::string& relative, const std::vector<std::uint32_t>& guids) const {
        // The map is added so that the file is whole and a case sees only the faults it plants.
        Put(relative, testkit::WithResourceMap(testkit::GameObjectFile(guids)).Build());
    }
    // A file of a few chunks, the planted one last.
    void PutChunk(const std::string& relative, std::string type, std::uint32_t id, Bytes body,
                  std::optional<std::uint32_t> sizeField = std::nullopt) const {
        // A given sizeField is written in place of the true size, which lets a case announce more
        // or fewer bytes than the body has.
        testkit::ChunkSpec chunk{std::move(type), id, "", std::move(body), 0, sizeField};
        Put(relative, IffWriter()
                          .Chunk("STR#", 1, "", testkit::FormattedStringTable(0xFFFF, {{"x"}}))
                          .Chunk(std::move(chunk))
                          .Build());
    }
    // Keeps a resource that lives as long as the folder (a pipe).
    void Keep(std::shared_ptr<void> resource) { kept_.push_back(std::move(resource)); }

private:
    // Declared before kept_ because members are destroyed in reverse order: a kept pipe is
    // released before the folder it lies in.
    testkit::TempFile temp_{""};
    // A shared_ptr<void> made from a typed one still runs that type's destructor, so resources of
    // different kinds fit in one list.
    std::vector<std::shared_ptr<void>> kept_;
};

Bytes ObjectOf(std::uint32_t guid) {
    return testkit::WithResourceMap(testkit::GameObjectFile({guid})).Build();
}

// The GUID defaults to 0 for cases that look at the version alone.
Bytes Objd(std::uint16_t version, std::uint32_t guid = 0) {
    Bytes body = testkit::ObjdBody(108, {{testkit::ObjdField::Version, version}});
    testkit::PutObjdGuid(body, guid);
    return body;
}

Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// Used for both sides of the comparison: in a case Says is a part of the message, in the result of
// Found it is the whole message.
struct Expected {
    CheckCode Code;
    // The finding's place below the folder: "<file>", "<archive>/<entry>", then " TYPE ID".
    std::string Place;
    // A part of its message.
    std::string Says;

    bool operator==(const Expected&) const = default;
};

// A named fault: Plant fills an empty folder, and Findings lists what the check must report, in
// the report's order.
struct PlantedCase {
    const char* Name;
    std::function<void(PlantedFolder&)> Plant;
    std::vector<Expected> Findings;
};

// GoogleTest finds this by the argument's type and prints the name for a parameter; otherwise it
// would dump the bytes of the struct.
void PrintTo(const PlantedCase& planted, std::ostream* out) {
    *out << planted.Name;
}

using Code = CheckCode;

// One row for each finding code, and a clean folder first. The findings are compared by index, so
// a file added to a case can shift the order wanted.
const PlantedCase Cases[] = {
    {"clean",
     [](PlantedFolder& folder) {
         folder.Put("GameData/Objects/objects.far",
                    testkit::FarWriter()
                        .Entry("chair.iff", ObjectOf(0x100))
                        .Entry("Objects\\table.iff", ObjectOf(0x101))
                        .Entry("readme.txt", Text("not an object"))
                        .Build());
         // Three different GUIDs; the house below uses the last, 0x202, so every definition of a
         // file has to count as present, not just the first.
         folder.PutObject("Downloads/sofa.iff", {0x200, 0x201, 0x202});
         folder.PutObject("GameData/Walls/marble.wll", {0x300});
         folder.PutText("Downloads/readme.txt", "a text, not an object");
         // Saved houses may be IFF 2.0 files, with text where 2.5 keeps the map's offset.
         folder.Put(
             "UserData/Houses/House02.iff",
             IffWriter()
                 .Signature("IFF FILE 2.0:TYPE FOLLOWED BY SIZE")
                 .MapOffset(0x31393936)
                 .Chunk("objt", 0, "", testkit::ObjtBody(2, {{.Guid = 0x101, .Name = "table"}}))
                 .Build());
         // Each thing this house names exists: 0x100 in the archive, 0x202 in Downloads, and the
         // wall "marble" as the file marble.wll. A missing-object finding here would mean that one
         // of these places was not searched.
         folder.Put("UserData/Houses/House01.iff",
                    IffWriter()
                        .Chunk("objt", 0, "",
                               testkit::ObjtBody(2, {{.Guid = 0x100, .Name = "chair"},
                                                     {.Guid = 0x202, .Name = "sofa"}}))
                        .Chunk("WALm", 0, "", testkit::NameMapBody("mLAW", {{1, "marble"}}))
                        .Build());
     },
     {}},
    {"not-iff",
     [](PlantedFolder& folder) {
         folder.PutText("Downloads/chair.iff", "<html>a page saved instead of the object</html>");
         // Its contents are no more IFF than those of chair.iff; the extension is what keeps it
         // out of the findings.
         folder.PutText("Downloads/readme.txt", "a text, not an object");
         // The extension is in capitals, so this also fails if extensions are compared by case.
         folder.Put("Downloads/sofa.FLR", testkit::DbpfPackage());
         // In an archive too the extension decides: stone.wll is reported, stone.bmp is not, and
         // brick.wll is a proper object file.
         folder.Put("GameData/Walls/walls.far", testkit::FarWriter()
                                                    .Entry("stone.wll", Text("stone"))
                                                    .Entry("stone.bmp", Text("BM"))
                                                    .Entry("brick.wll", ObjectOf(1))
                                                    .Build());
     },
     {{Code::NotIff, "Downloads/chair.iff", "no IFF file"},
      {Code::NotIff, "Downloads/sofa.FLR", "no IFF file"},
      {Code::NotIff, "GameData/Walls/walls.far/stone.wll", "no IFF file"}}},
    {"damaged",
     [](PlantedFolder& folder) {
         // The size announced is the 76-byte header, the 12-byte body and 100 more. The planted
         // chunk is the last one, so the surplus runs past the end of the file.
         folder.PutChunk("a.iff", "BHAV", 2, testkit::BhavBody({}), 76 + 12 + 100);
         // The size 10 cannot even cover the chunk's own 76-byte header, so it gives no way to the
         // next chunk. One finding is wanted, for XXXX and not for the STR# after it.
         folder.Put("b.iff", IffWriter()
                                 .Chunk("STR#", 1, "", testkit::FormattedStringTable(0xFFFF, {}))
                                 .Chunk({"XXXX", 7, "", Bytes(20), 0, 10})
                                 .Chunk("STR#", 2, "", testkit::FormattedStringTable(0xFFFF, {}))
                                 .Build());
         // The last argument is the count written to the table: 5, with two strings following.
         folder.PutChunk("c.iff", "STR#", 128,
                         testkit::FormattedStringTable(0xFFFF, {{"one"}, {"two"}}, 5));
         Bytes sprites = testkit::Spr2Body(
             {testkit::Spr2Sprite(1, 1, 7, testkit::Spr2Commands().End().Data())}, 7);
         // The sprite itself is well formed; only its offset is changed, to a place far beyond the
         // body.
         testkit::PutU32LE(sprites, testkit::SpriteOffsetField(0), 10000);
         // Three sprites announced, two offsets present.
         const Bytes old =
             testkit::ByteWriter().U32LE(504).U32LE(3).U32LE(7).U32LE(0).U32LE(0).Take();
         folder.Put("d.iff",
                    IffWriter().Chunk("SPR2", 1, "", sprites).Chunk("SPR#", 2, "", old).Build());
         testkit::DgrpGroup group(0, {testkit::DgrpEntry(1, 0, 0, 0)});
         // One entry is written and nine are announced, so reading the image runs out of data.
         group.EntryCountField = 9;
         folder.PutChunk("e.iff", "DGRP", 100, testkit::DgrpBody({group}));
         IffWriter mapped = testkit::GameObjectFile({1});
         // Taken from the finished file before one ID is changed, so 8 of the 9 entries stay right
         // and the message must count exactly 1.
         auto types = testkit::MapTypesOf(mapped);
         types.front().Chunks.front().Id = 999;
         mapped.Chunk("rsmp", 0, "", testkit::ResourceMap(types, 0));
         // Has to follow the call that adds the map, since the map is found as the last chunk.
         mapped.MapAtChunk(mapped.Chunks().size() - 1);
         folder.Put("f.iff", mapped.Build());
         // Three bytes are too few for another chunk header, so they can only be reported as left
         // over.
         folder.Put("g.iff", IffWriter()
                                 .Chunk("STR#", 1, "", testkit::FormattedStringTable(0xFFFF, {}))
                                 .Trailer({1, 2, 3})
                                 .Build());
         // 64 bytes of file header and 76 of chunk header make 140, the start of the string
         // table's body, where no chunk begins.
         folder.Put("h.iff", IffWriter()
                                 .MapOffset(64 + 76)
                                 .Chunk("STR#", 1, "", testkit::FormattedStringTable(0xFFFF, {}))
                                 .Build());
         // The second entry claims 1 << 20 bytes, about a million, far more than the archive
         // holds. The entry before it must still be read without a finding.
         folder.Put("i.far", testkit::FarWriter()
                                 .Entry("whole.iff", ObjectOf(2))
                                 .Entry({"cut.iff", ObjectOf(3), 1 << 20, 1 << 20, {}, {}})
                                 .Build());
         // An archive of an unknown version gets one finding for itself and none for its entry.
         folder.Put("j.far", testkit::FarWriter().Version(3).Entry("x.iff", ObjectOf(4)).Build());
     },
     {{Code::Damaged, "a.iff BHAV 2", "runs 100 bytes past the end of the file"},
      {Code::Damaged, "b.iff XXXX 7", "below the 76 bytes of its header"},
      {Code::Damaged, "c.iff STR# 128", "holds 2 of the 5 strings"},
      {Code::Damaged, "d.iff SPR2 1", "sprite 0 starts at byte 10000"},
      {Code::Damaged, "d.iff SPR# 2", "holds offsets for 2 of its 3 sprites"},
      {Code::Damaged, "e.iff DGRP 100", "image 0 of 1 is cut short"},
      {Code::Damaged, "f.iff rsmp 0",
       "1 of its 9 entries name no such chunk at their offset (the first: OBJD 999"},
      {Code::Damaged, "g.iff", "3 bytes after the last chunk"},
      {Code::Damaged, "h.iff", "puts the resource map at byte 140"},
      {Code::Damaged, "i.far/cut.iff", "the entry cannot be read"},
      {Code::Damaged, "j.far", "version 3"}}},
    {"unknown-version",
     [](PlantedFolder& folder) {
         // The five chunks each have a version or format outside the accepted ones, and their
         // findings follow the order of the chunks, not of their types or IDs.
         folder.Put("objects.iff",
                    IffWriter()
                        .Chunk("OBJD", 128, "", Objd(137, 1))
                        .Chunk("DGRP", 100, "", testkit::DgrpBody({}, 20002))
                        .Chunk("SPR#", 200, "", testkit::SprSharpBody({}, 7, 507))
                        .Chunk("TTAB", 128, "", testkit::TtabBody(3, {}))
                        .Chunk("STR#", 128, "", testkit::FormattedStringTable(0xFFF0, {}))
                        .Build());
     },
     {{Code::UnknownVersion, "objects.iff OBJD 128", "version 137 is not known"},
      {Code::UnknownVersion, "objects.iff DGRP 100", "version 20002"},
      {Code::UnknownVersion, "objects.iff SPR# 200", "version 507"},
      {Code::UnknownVersion, "objects.iff TTAB 128", "version 3"},
      {Code::UnknownVersion, "objects.iff STR# 128", "format F0 FF"}}},
    {"online-form",
     [](PlantedFolder& folder) {
         IffWriter online;
         online.Chunk("OBJD", 128, "", Objd(139, 1))
             .Chunk("BHAV", 4096, "", testkit::BhavBody({}, {.Signature = 0x8003}))
             .Chunk("STR#", 128, "", testkit::LanguageSetsTable({{{"hello", ""}}}))
             .Chunk("SPR2", 100, "", testkit::Spr2Body({}, 7, 1001));
         // Big-endian, as SPR# chunks may be.
         online.Chunk("SPR#", 200, "", testkit::ByteWriter().U32BE(1001).U32BE(0).U32BE(7).Take());
         // The map's types are collected before the map is added, so it lists the five chunks
         // ahead of it. Counting from 0, the map itself is chunk 5, which MapAtChunk enters in the
         // file header.
         online.Chunk("rsmp", 0, "", testkit::ResourceMap(testkit::MapTypesOf(online), 1))
             .MapAtChunk(5);
         folder.Put("Downloads/converted.iff", online.Build());
     },
     {{Code::OnlineForm, "Downloads/converted.iff OBJD 128",
       "version 139 is the later online game's form"},
      {Code::OnlineForm, "Downloads/converted.iff BHAV 4096", "signature 0x8003"},
      {Code::OnlineForm, "Downloads/converted.iff STR# 128", "format FC FF"},
      {Code::OnlineForm, "Downloads/converted.iff SPR2 100", "version 1001"},
      {Code::OnlineForm, "Downloads/converted.iff SPR# 200", "version 1001"},
      {Code::OnlineForm, "Downloads/converted.iff rsmp 0", "version 1"}}},
    {"duplicate-guid",
     [](PlantedFolder& folder) {
         // Two objects of one file with one GUID are one object's tiles, not a clash.
         folder.Put("Downloads/a.iff", IffWriter()
                                           .Chunk("OBJD", 128, "", Objd(138, 0xAB))
                                           .Chunk("OBJD", 129, "", Objd(138, 0xAB))
                                           .Build());
         // The first file with a GUID keeps it and later ones are reported against it.
         folder.Put("Downloads/b.iff", IffWriter().Chunk("OBJD", 200, "", Objd(138, 0xAB)).Build());
         // The lamp clashes with both files in Downloads but gets one finding, which names a.iff,
         // the first. The desk's GUID is its own and gives none.
         folder.Put("GameData/objects.far", testkit::FarWriter()
                                                .Entry("lamp.iff", ObjectOf(0xAB))
                                                .Entry("desk.iff", ObjectOf(0xCD))
                                                .Build());
     },
     {{Code::DuplicateGuid, "Downloads/b.iff OBJD 200", "GUID 0x000000AB, which OBJD 128 of "},
      {Code::DuplicateGuid, "GameData/objects.far/lamp.iff OBJD 128", "Downloads/a.iff has too"}}},
    {"missing-object",
     [](PlantedFolder& folder) {
         folder.PutObject("GameData/Objects/chair.iff", {0xAB});
         folder.PutObject("GameData/Walls/wall_marble.wll", {0x1000});
         folder.PutObject("GameData/Floors/floor_oak.flr", {0x1001});
         // 0xAB is found and 0xEE is not. Names of walls and floors match files without regard to
         // case, as WALL_MARBLE does wall_marble.wll, and with or without the extension, as
         // floor_oak.flr shows.
         folder.Put(
             "UserData/Houses/House01.iff",
             IffWriter()
                 .Chunk("objt", 0, "",
                        testkit::ObjtBody(
                            3, {{.Guid = 0xAB, .Name = "chair"}, {.Guid = 0xEE, .Name = "ghost"}}))
                 .Chunk("WALm", 0, "",
                        testkit::NameMapBody("mLAW", {{1, "WALL_MARBLE"}, {2, "wall_ghost"}}))
                 .Chunk("FLRm", 0, "", testkit::NameMapBody("mRLF", {{1, "floor_oak.flr"}}))
                 .Build());
     },
     {{Code::MissingObject, "UserData/Houses/House01.iff objt 0", "object 0x000000EE (ghost)"},
      {Code::MissingObject, "UserData/Houses/House01.iff WALm 0", "wall wall_ghost"}}},
    {"archive-in-downloads",
     [](PlantedFolder& folder) {
         const Bytes archive = testkit::FarWriter().Entry("chair.iff", ObjectOf(1)).Build();
         // Neither the small d nor the folder in between may hide that this lies in Downloads.
         folder.Put("downloads/pack/furniture.far", archive);
         // An archive outside Downloads is in order, so this one must give no finding.
         folder.Put("GameData/furniture.far",
                    testkit::FarWriter().Entry("table.iff", ObjectOf(2)).Build());
     },
     {{Code::ArchiveInDownloads, "downloads/pack/furniture.far", "Downloads folder"}}},
    {"override",
     [](PlantedFolder& folder) {
         // The entry's path counts from the archive's folder, so Objects\\Chair.IFF stands for
         // GameData/Objects/chair.iff, with slashes and case evened out. The lamp has no loose
         // file and is not reported.
         folder.Put("GameData/objects.far", testkit::FarWriter()
                                                .Entry("Objects\\Chair.IFF", ObjectOf(0xCD))
                                                .Entry("lamp.iff", ObjectOf(0xCE))
                                                .Build());
         // The game reads the loose file alone, so its GUID clashes with nothing.
         folder.PutObject("GameData/Objects/chair.iff", {0xCD});
     },
     {{Code::Override, "GameData/objects.far/Objects\\Chair.IFF",
       "GameData/Objects/chair.iff in place"}}},
    {"unreadable",
     [](PlantedFolder& folder) {
         folder.PutObject("Downloads/chair.iff", {1});
         // Opening a pipe to read normally waits for a writer, so the check has to notice the kind
         // of file or the test would hang.
         auto pipe = std::make_shared<testkit::NamedPipe>(folder.Path("Downloads/pipe.iff"));
         // The folder takes a share because the local pointer ends with this function, before the
         // check runs.
         folder.Keep(pipe);
         // A link back to the top is not followed.
         fs::create_directory_symlink(folder.Path(), folder.Path("Downloads/loop"));
     },
     {{Code::Unreadable, "Downloads/pipe.iff", "Not a regular file"}}},
};

class PlantedFaults : public testing::TestWithParam<PlantedCase> {};

// Turns the report into the form the cases use, with places relative to the folder because the
// temporary path differs between runs.
std::vector<Expected> Found(const CheckReport& report, const PlantedFolder& folder) {
    std::vector<Expected> found;
    const std::string prefix = folder.Path() + "/";
    for (const Finding& finding : report.Findings) {
        std::string place = FindingPlace(finding);
        // The prefix ends in a slash, so a place that is the folder itself would stay whole.
        if (place.starts_with(prefix)) {
            place.erase(0, prefix.size());
        }
        // Says holds the whole message; each is compared by the part the case names.
        found.push_back({finding.Code, place, finding.Message});
    }
    return found;
}

TEST_P(PlantedFaults, AreFoundWhereTheyWerePlantedAndNothingElse) {
    PlantedFolder folder;
    GetParam().Plant(folder);
    const CheckReport report = CheckPath(folder.Path());
    std::vector<Expected> found = Found(report, folder);
    const auto& expected = GetParam().Findings;
    // Stops the test on a different count, because the loop indexes both lists; the printed report
    // then shows what was extra or missing.
    ASSERT_EQ(found.size(), expected.size()) << CheckReportText(report);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Code, expected[i].Code) << CheckReportText(report);
        EXPECT_EQ(found[i].Place, expected[i].Place);
        EXPECT_NE(found[i].Says.find(expected[i].Says), std::string::npos)
            << found[i].Says << "\n  does not say: " << expected[i].Says;
    }
    EXPECT_FALSE(report.Cancelled);
    // An override is a note that needs no action, so the clean and the override case must both
    // give false. The others have at least one finding of another code.
    EXPECT_EQ(NeedsAttention(report.Findings),
              std::any_of(expected.begin(), expected.end(),
                          [](const Expected& e) { return e.Code != CheckCode::Override; }));
}

INSTANTIATE_TEST_SUITE_P(OneFolderPerCode, PlantedFaults, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PlantedCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "not-iff" becomes "not_iff".
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(FolderCheck, AFileThatCannotBeOpenedIsUnreadable) {
    // Root can open the file whatever its permissions, so the check would find nothing wrong and
    // the test would fail for no reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not keep root out";
    }
    PlantedFolder folder;
    folder.PutObject("locked.iff", {1});
    fs::permissions(folder.Path("locked.iff"), fs::perms::none);
    const CheckReport report = CheckPath(folder.Path());
    ASSERT_EQ(report.Findings.size(), 1U);
    EXPECT_EQ(report.Findings[0].Code, CheckCode::Unreadable);
    // The system's own error text has to reach the message, so that a reader learns why the file
    // could not be opened.
    EXPECT_NE(report.Findings[0].Message.find("Permission denied"), std::string::npos);
}

TEST(FolderCheck, ChecksASingleFileOrArchiveWithoutTheChecksAcrossAFolder) {
    PlantedFolder folder;
    // Alone, a house needs nothing of a folder, and two archives are not compared.
    folder.Put(
        "House01.iff",
        IffWriter().Chunk("objt", 0, "", testkit::ObjtBody(2, {{.Guid = 5, .Name = "x"}})).Build());
    folder.PutChunk("old.iff", "OBJD", 128, Objd(137));
    folder.Put("Downloads/pack.far", testkit::FarWriter()
                                         .Entry("a.iff", ObjectOf(9))
                                         .Entry("b.iff", ObjectOf(9))
                                         .Entry("c.wll", Text("not an object"))
                                         .Build());

    // Object 5 exists nowhere, which would be a missing object if the whole folder were checked.
    EXPECT_TRUE(CheckPath(folder.Path("House01.iff")).Findings.empty());
    const CheckReport old = CheckPath(folder.Path("old.iff"));
    ASSERT_EQ(old.Findings.size(), 1U);
    // The place is the full path here, as Found is not used to shorten it.
    EXPECT_EQ(FindingPlace(old.Findings[0]), folder.Path("old.iff") + " OBJD 128");
    EXPECT_EQ(old.IffFiles, 1U);

    // Entries of one archive are files of their own: their GUIDs clash.
    const CheckReport archive = CheckPath(folder.Path("Downloads/pack.far"));
    std::vector<CheckCode> codes;
    for (const Finding& finding : archive.Findings) {
        codes.push_back(finding.Code);
    }
    // The finding for the archive itself comes first, then b.iff, which clashes with a.iff, then
    // c.wll. Downloads is recognised from the path even though the check starts at the archive.
    EXPECT_EQ(codes, (std::vector{CheckCode::ArchiveInDownloads, CheckCode::DuplicateGuid,
                                  CheckCode::NotIff}));
    // Only a.iff and b.iff count; c.wll has the extension but not the contents.
    EXPECT_EQ(archive.IffFiles, 2U);

    // A path that does not exist gives a finding, not an exception.
    const CheckReport missing = CheckPath(folder.Path("nothing here"));
    ASSERT_EQ(missing.Findings.size(), 1U);
    EXPECT_EQ(missing.Findings[0].Code, CheckCode::Unreadable);
}

TEST(FolderCheck, AnIff20FileHasNoMapAndItsStringTablesMayTakeAnOlderForm) {
    // Builds the same chunks under either signature, so a difference in the codes can come only
    // from the version of the format.
    const auto check = [](const std::string& signature) {
        const Bytes file = IffWriter()
                               .Signature(signature)
                               .MapOffset(0x41424344) // text where 2.5 keeps the map's offset
                               .Chunk("STR#", 1, "", Bytes{0x01, 0x00, 0, 0, 0, 0})
                               .Chunk("OBJD", 128, "", Objd(137))
                               .Build();
        MemoryBytes bytes(file);
        std::vector<Finding> findings;
        // The sink adds to the local findings by reference. The file name serves only to label
        // them, as the bytes come from memory.
        FileFindings sink(findings, FileSpan::WholeFile("house.iff"));
        CheckIffFile(bytes, sink);
        std::vector<CheckCode> codes;
        for (const Finding& finding : findings) {
            codes.push_back(finding.Code);
        }
        return codes;
    };
    using Code = CheckCode;
    // The OBJD version 137 is wrong under both signatures. Under 2.5 two more are added: the
    // offset 0x41424344 points at no map, and the string table's format 01 00 is not accepted.
    EXPECT_EQ(check("IFF FILE 2.0:TYPE FOLLOWED BY SIZE"), std::vector{Code::UnknownVersion});
    EXPECT_EQ(check("IFF FILE 2.5:TYPE FOLLOWED BY SIZE"),
              (std::vector{Code::Damaged, Code::UnknownVersion, Code::UnknownVersion}));
}

TEST(FolderCheck, AFileOfNothingButFaultsListsABoundedNumberOfThem) {
    PlantedFolder folder;
    IffWriter faults;
    // Has to stay above MaxCheckFindingsPerFile: otherwise there would be no closing finding, and
    // the unsigned subtraction below would wrap round.
    constexpr std::size_t Chunks = 1000;
    for (std::size_t i = 0; i < Chunks; ++i) {
        faults.Chunk("OBJD", static_cast<std::uint32_t>(i), "", Objd(137));
    }
    folder.Put("faults.iff", faults.Build());
    const CheckReport report = CheckPath(folder.Path());
    // The limit applies to the findings listed one by one; the extra one gives the number left out
    // and has the same code as they do.
    ASSERT_EQ(report.Findings.size(), MaxCheckFindingsPerFile + 1);
    EXPECT_EQ(report.Findings.back().Code, CheckCode::UnknownVersion);
    EXPECT_EQ(report.Findings.back().Message, std::to_string(Chunks - MaxCheckFindingsPerFile) +
                                                  " more of this kind in this file are not listed");
}

TEST(FolderCheck, StopsWhenTheProgressSaysSo) {
    PlantedFolder folder;
    // One fault in each file makes the number of findings equal to the number of files checked.
    for (int i = 0; i < 5; ++i) {
        folder.PutChunk("file" + std::to_string(i) + ".iff", "OBJD", 128, Objd(137));
    }
    std::vector<CheckProgress> seen;
    const CheckReport stopped = CheckPath(folder.Path(), [&seen](const CheckProgress& progress) {
        seen.push_back(progress);
        // Returning false stops the check. A total of 0 is let through because the number of files
        // is not known yet; after that it stops once 2 of the 5 are done, which gives two
        // findings.
        return progress.Total == 0 || progress.Done < 2;
    });
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(stopped.Findings.size(), 2U);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().Total, 5U);
    // Refusing from the first call on must leave no findings at all.
    EXPECT_TRUE(
        CheckPath(folder.Path(), [](const CheckProgress&) { return false; }).Findings.empty());
}

} // namespace

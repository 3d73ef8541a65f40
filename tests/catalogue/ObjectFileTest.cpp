/*
 * Checks how the object definitions of an IFF file become catalogue entries, and how a name and
 * description are chosen from a table of strings in several languages. The object tests build a
 * file in memory, write it to a temporary path and read it back through ReadFileObjects; the
 * archive test compares an entry read in place with the same file standing alone. Damage inside a
 * definition has to show up as notes on a listed object, while a file that is no IFF file raises
 * an exception. The strings tests need no file and pass ReadCatalogueStrings a chunk made by hand.
 */
#include "catalogue/ObjectFile.h"

#include "archive/ArchiveEntry.h"
#include "catalogue/CatalogueStrings.h"
#include "objects/ObjdReader.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

namespace {

using testkit::AddCatalogueObject;
using testkit::CatalogueTile;
using testkit::IffWriter;

// A chair, a two-tile sofa (its tiles listed before and after it) and a lone tile of a master
// the file does not hold.
IffWriter Furniture() {
    IffWriter file;
    // Stands ahead of its master, so grouping cannot depend on the master having been met first.
    // The 7 is the master ID that ties it to the sofa, 0x0000 its sub-index.
    file.Chunk("OBJD", 300, "sofa tile 0", testkit::CatalogueObjd({.Type = 5}, 7, 0x0000, 0));
    AddCatalogueObject(file, {.ObjdId = 128,
                              .Guid = 0x1D0BE4C4,
                              .Price = 250,
                              .Name = "Chair",
                              .Description = "Sit down",
                              .CatalogueId = 2000});
    AddCatalogueObject(file, {.ObjdId = 200,
                              .Guid = 0xAB,
                              .Price = 900,
                              .Type = 5,
                              .Name = "Sofa",
                              .CatalogueId = 2001,
                              .MasterId = 7});
    file.Chunk("OBJD", 301, "sofa tile 1", testkit::CatalogueObjd({.Type = 5}, 7, 0x0001, 0));
    // No other definition has master ID 9 and its catalogue ID is 0, so it must be listed by
    // itself with a note for each of the two.
    file.Chunk("OBJD", 400, "lost tile", testkit::CatalogueObjd({.CatalogueId = 0}, 9, 0x0100, 0));
    return file;
}

// Goes through a real file because ReadFileObjects takes a FileSpan. The temporary path is a
// local, so it lives until the read in the return statement is done.
std::vector<CatalogueObject> ObjectsOf(const IffWriter& file) {
    testkit::TempFile path;
    file.WriteTo(path.Path());
    return ReadFileObjects(FileSpan::WholeFile(path.Path()), DefaultLanguage);
}

// Looks for a part of a note, so a test depends on the telling words and not on the full wording.
bool HasNote(const CatalogueObject& object, const std::string& part) {
    for (const std::string& note : object.Notes) {
        if (note.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ObjectFile, ListsSingleTileObjectsAndMultiTileMastersWithTheirTiles) {
    const auto objects = ObjectsOf(Furniture());
    // Five definitions give three entries: the tiles 300 and 301 share master ID 7 with the sofa
    // and only add to its TileCount.
    ASSERT_EQ(objects.size(), 3U);

    const CatalogueObject& chair = objects[0];
    EXPECT_EQ(chair.ObjdId, 128);
    EXPECT_EQ(chair.Guid, 0x1D0BE4C4U);
    EXPECT_EQ(chair.Name, "Chair");
    EXPECT_EQ(chair.Description, "Sit down");
    EXPECT_EQ(chair.Price, 250);
    EXPECT_EQ(chair.CatalogueId, 2000);
    EXPECT_EQ(chair.Type, 4);
    EXPECT_EQ(chair.MasterId, 0);
    EXPECT_EQ(chair.TileCount, 0);
    // Reading the file leaves the icon pending. The position is 0 although the chunk of sofa tile
    // 0 stands ahead of the chair in the file.
    EXPECT_EQ(chair.Icon, IconSource::Pending);
    EXPECT_EQ(chair.Position, 0U);

    const CatalogueObject& sofa = objects[1];
    EXPECT_EQ(sofa.ObjdId, 200);
    EXPECT_EQ(sofa.MasterId, 7);
    // The sub-index 0xFFFF sets the master apart from its tiles, 0x0000 and 0x0001.
    EXPECT_EQ(sofa.SubIndex, 0xFFFF);
    EXPECT_EQ(sofa.TileCount, 2);
    EXPECT_EQ(sofa.Name, "Sofa");
    EXPECT_EQ(sofa.Price, 900);
    EXPECT_TRUE(sofa.Notes.empty());

    const CatalogueObject& lost = objects[2];
    EXPECT_EQ(lost.ObjdId, 400);
    EXPECT_TRUE(HasNote(lost, "master ID 9"));
    EXPECT_TRUE(HasNote(lost, "no catalogue strings"));
}

TEST(ObjectFile, AnArchiveEntryHasTheObjectsOfTheFileExtracted) {
    const testkit::Bytes file = Furniture().Build();
    testkit::FarWriter archive;
    // The text entry comes first so that the furniture does not start the archive's data; offsets
    // not counted from the entry's own start would then miss its chunks.
    archive.Entry("readme.txt", {'h', 'i'}).Entry("objects/furniture.iff", file);
    testkit::TempFile archivePath(".far");
    archive.WriteTo(archivePath.Path());
    const FileSpan entry = FindArchiveEntry(archivePath.Path(), "objects/furniture.iff");

    const auto inArchive = ReadFileObjects(entry, DefaultLanguage);
    const auto alone = ObjectsOf(Furniture());
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(inArchive.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(inArchive[i].File.Entry, "objects/furniture.iff");
        EXPECT_EQ(inArchive[i].Name, alone[i].Name);
        EXPECT_EQ(inArchive[i].Guid, alone[i].Guid);
        EXPECT_EQ(inArchive[i].Notes, alone[i].Notes);
    }
}

TEST(ObjectFile, DamagedDefinitionsAreListedWithNotes) {
    IffWriter file;
    // Ends inside the GUID.
    file.Chunk("OBJD", 1, "short", testkit::ObjdBody(14));
    // Ends before the catalogue strings: the rest of its fields read as 0.
    testkit::Bytes noStrings = testkit::ObjdBody(20, {{testkit::ObjdField::Price, 5}});
    // GUID and price both lie ahead of the cut, so they must survive although the strings ID is
    // lost.
    testkit::PutObjdGuid(noStrings, 0x42);
    file.Chunk("OBJD", 2, "no strings", noStrings);
    // An empty body.
    file.Chunk("OBJD", 3, "empty", {});
    const auto objects = ObjectsOf(file);
    // Even the empty definition keeps its place in the list, so the indexes below follow the order
    // of the chunks.
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_TRUE(HasNote(objects[0], "before its GUID"));
    EXPECT_EQ(objects[1].Guid, 0x42U);
    EXPECT_EQ(objects[1].Price, 5);
    EXPECT_TRUE(HasNote(objects[1], "before its catalogue strings"));
    EXPECT_TRUE(HasNote(objects[2], "before its GUID"));
}

TEST(ObjectFile, AFileThatIsNoIffFileIsRefused) {
    testkit::TempFile path;
    testkit::WriteFile(path.Path(), {'n', 'o', 't', ' ', 'i', 'f', 'f'});
    // Wrong contents and a missing file raise the same exception type, so a caller can handle both
    // in one place.
    EXPECT_THROW((void)ReadFileObjects(FileSpan::WholeFile(path.Path()), 1), ObjectFileError);
    EXPECT_THROW((void)ReadFileObjects(FileSpan::WholeFile(path.Path() + ".gone"), 1),
                 ObjectFileError);
}

// ObjdPlace and the rows of ReadObjd each have their own idea of where a field lies. Comparing
// number and name for each place listed shows when one has moved without the other.
TEST(ObjectFile, TheFieldsReadAreTheOnesTheObjdViewNames) {
    const testkit::Bytes body = testkit::ObjdBody(110);
    const FieldRows rows = ReadObjd(body, {});
    const std::pair<std::size_t, const char*> places[] = {
        {ObjdPlace::BaseGraphic, "base graphic"},
        {ObjdPlace::GraphicCount, "graphic count"},
        {ObjdPlace::Type, "type"},
        {ObjdPlace::MasterId, "master ID"},
        {ObjdPlace::SubIndex, "sub-index"},
        {ObjdPlace::Price, "price"},
        {ObjdPlace::CatalogueStrings, "catalogue strings"},
        {ObjdPlace::FrontDirection, "front direction"},
        {ObjdPlace::ThumbnailGraphic, "thumbnail graphic"},
    };
    for (const auto& [place, name] : places) {
        EXPECT_EQ(rows.at(place).Field, "field " + std::to_string(place) + ": " + name);
    }
}

// One row of the strings test: a table, the language asked for, and the name (Expected),
// description and note that must come out.
struct StringsCase {
    const char* Name;
    testkit::Bytes Table;
    std::uint8_t Language;
    std::string Expected;
    std::string Description;
    const char* Note; // a part of the one note expected, or nullptr for none
};

// Sets just the type and the data; the chunk shares ownership of the body moved into it.
CIFFType Ctss(testkit::Bytes body) {
    CIFFType chunk;
    chunk.Type = "CTSS";
    chunk.Data = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
    return chunk;
}

TEST(CatalogueStrings, TakesTheNameAndDescriptionInTheChosenLanguageAsUtf8) {
    // The number in each entry is its language. Within a language the first string is the name and
    // the second the description, so language 3 gives entries 2 and 3 of this table, not 0 and 1.
    const testkit::Bytes languages = testkit::FormattedStringTable(
        0xFFFD, {{"Chair", "", 1}, {"A chair", "", 1}, {"Chaise", "", 3}, {"Une chaise", "", 3}});
    // The choice goes from the language asked for to US English, then to whatever texts come
    // first; the last two leave a note when used as a fallback. In the Polish row the byte B3 is
    // U+0142 and A5 is U+0104 in Windows-1250, where Windows-1252 would give other characters.
    const StringsCase cases[] = {
        {"US English", languages, 1, "Chair", "A chair", nullptr},
        {"French", languages, 3, "Chaise", "Une chaise", nullptr},
        {"German falls back to US English", languages, 4, "Chair", "A chair", "US English shown"},
        {"language 0 counts as US English",
         testkit::FormattedStringTable(0xFFFD, {{"Lamp", "", 0}, {"Bright", "", 0}}), 1, "Lamp",
         "Bright", nullptr},
        {"only French: its first texts",
         testkit::FormattedStringTable(0xFFFD, {{"Chaise", "", 3}, {"Une chaise", "", 3}}), 5,
         "Chaise", "Une chaise", "first texts shown"},
        {"a table without languages", testkit::CountedStringTable({"Table", "Wooden"}), 6, "Table",
         "Wooden", nullptr},
        {"a name alone", testkit::CountedStringTable({"Stool"}), 1, "Stool", "", "no description"},
        {"no strings", testkit::CountedStringTable({}), 1, "", "", "holds no strings"},
        {"Polish in its own code page",
         testkit::FormattedStringTable(0xFFFD, {{"Krzes\xB3o", "", 16}, {"\xA5", "", 16}}), 16,
         "Krzes\u0142o", "\u0104", nullptr},
    };
    for (const StringsCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The 77 is the chunk ID used in notes, as the "no CTSS 77" at the end of the test shows.
        const CatalogueStrings strings = ReadCatalogueStrings(Ctss(test.Table), 77, test.Language);
        EXPECT_EQ(strings.Name, test.Expected);
        EXPECT_EQ(strings.Description, test.Description);
        if (test.Note == nullptr) {
            EXPECT_TRUE(strings.Notes.empty());
        } else {
            // Exactly one note is allowed, and the check has to stop the test before Notes[0] is
            // read from an empty list.
            ASSERT_EQ(strings.Notes.size(), 1U);
            EXPECT_NE(strings.Notes[0].find(test.Note), std::string::npos) << strings.Notes[0];
        }
    }
    // A chunk with no data stands for one that was not found: it yields a note, not an exception.
    EXPECT_EQ(ReadCatalogueStrings({}, 77, 1).Notes, std::vector<std::string>{"no CTSS 77"});
}

} // namespace

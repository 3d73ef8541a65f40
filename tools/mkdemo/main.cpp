// Writes the demo IFF file: every kind of chunk the viewer previews, made from formulas here;
// and, when asked, a FAR archive holding it.

#include "DemoSprites.h"

#include "testkit/BmpWriter.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <algorithm>
#include <exception>
#include <iostream>

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;

namespace {

constexpr std::uint16_t PaletteId = 1;
constexpr std::uint16_t HouseSprites = 128;
// A draw group's view: the direction bit and the zoom.
constexpr std::uint32_t RightRear = 0x01;
constexpr std::uint32_t RightFront = 0x04;
constexpr std::uint32_t LeftFront = 0x10;
constexpr std::uint32_t Far = 1;
constexpr std::uint32_t Middle = 2;
constexpr std::uint32_t Near = 3;

// The house: wall, roof, door, window, a tree beside it and the sun above.
std::vector<DgrpEntry> HouseEntries(bool mirrorTree) {
    return {
        DgrpEntry(HouseSprites, 0, -32, 40),
        DgrpEntry(HouseSprites, 1, -40, -8),
        DgrpEntry(HouseSprites, 2, -4, 40),
        DgrpEntry(HouseSprites, 3, -26, 20),
        DgrpEntry(HouseSprites, 4, 36, 40, mirrorTree ? 1 : 0),
        DgrpEntry(HouseSprites, 5, -70, -30),
    };
}

Bytes HouseBody() {
    auto topFirst = HouseEntries(false);
    std::reverse(topFirst.begin(), topFirst.end());
    auto odd = HouseEntries(true);
    odd.emplace_back(HouseSprites, 5, 1024, 0); // outside the placement range
    odd.emplace_back(999, 0, 0, 0);             // names a sprite the file does not have
    return testkit::DgrpBody({
        DgrpGroup(LeftFront, HouseEntries(false), Near),
        DgrpGroup(RightRear, topFirst, Near), // drawn last entry first: the same picture
        DgrpGroup(LeftFront, odd, Middle),
        DgrpGroup(RightFront, {}, Far),
    });
}

// The house in the oldest layout, 16-bit fields and an entry type; the sun's type is one the
// game is said to skip, yet it is drawn.
Bytes OldHouseBody() {
    auto entries = HouseEntries(false);
    entries.back().Type = -1;
    return testkit::DgrpBody({DgrpGroup(LeftFront, entries, Near)}, 20000);
}

// The house with a hedge in front of its left side. Listed first, the hedge is hidden by the
// wall drawn after it; by depth it stands in front, wherever it comes in the list.
Bytes HedgeBody() {
    const DgrpEntry hedge(HouseSprites, 6, -40, 44);
    auto hedgeFirst = HouseEntries(false);
    hedgeFirst.insert(hedgeFirst.begin(), hedge);
    auto hedgeLast = HouseEntries(false);
    hedgeLast.push_back(hedge);
    return testkit::DgrpBody(
        {DgrpGroup(LeftFront, hedgeFirst, Near), DgrpGroup(LeftFront, hedgeLast, Near)});
}

Bytes Strings() {
    return testkit::CountedStringTable({"Hello", "", "World", "Caf\xE9 \x80 5"});
}

Bytes Captions() {
    return testkit::FormattedStringTable(
        0xFFFD, {{"Sit", "Sit on the bench", 1}, {"", "an empty text", 1}, {"Dance", "", 2}});
}

Bytes Notes() {
    return testkit::FormattedStringTable(0xFFFE,
                                         {{"Wall", "brick"}, {"Roof", ""}, {"Door", "oak"}});
}

Bytes Plain() {
    return testkit::FormattedStringTable(0xFFFF, {{"first"}, {""}, {"third"}});
}

Bytes Catalogue() {
    return testkit::FormattedStringTable(0xFFFD, {{"Demo House", "A small house with a tree", 1}});
}

Bytes Neighbours() {
    return testkit::NeighbourListBody(
        {
            {.Name = "Ada", .Id = 1},
            {.Name = "Bo", .Id = 255, .HasBlock = true},
            {.Name = "Cyd", .Id = 0x12345, .List = {{.Count = 2}}},
            {.Name = "Dee", .Id = -1, .TrailingZeros = 2},
        },
        true);
}

// A 24-bit postcard: sky fading to the horizon, a meadow, and a fuchsia frame that the
// preview shows transparent.
Bytes Postcard() {
    testkit::BmpImage image;
    image.Width = 96;
    image.Height = 64;
    image.BitCount = 24;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= image.Width - 2 || y >= image.Height - 2;
            const auto sky = static_cast<std::uint8_t>(120 + y * 3);
            const auto meadow = static_cast<std::uint8_t>(100 + (x * 5 + y * 3) % 60);
            const TColor colour = frame    ? clFuchsia
                                  : y < 40 ? RGB(sky, static_cast<std::uint8_t>(sky + 20), 250)
                                           : RGB(40, meadow, 30);
            image.Pixels.push_back(colour);
        }
    }
    return testkit::BmpBody(image);
}

// The demo object: a bench with its definition, entry points, two routines, interactions,
// slots, constants with their labels, the labels of a routine's parameters, its semi-global
// file and a sound.
constexpr std::uint16_t BenchId = 128;
constexpr std::uint16_t InitRoutine = 4096;
constexpr std::uint16_t MainRoutine = 4097;
constexpr std::uint16_t TuningId = 4096;

Bytes BenchDefinition() {
    namespace Field = testkit::ObjdField;
    Bytes body = testkit::ObjdBody(110, {{Field::Version, 138},
                                         {Field::BaseGraphic, 100},
                                         {Field::GraphicCount, 1},
                                         {Field::MainRoutine, MainRoutine},
                                         {Field::TreeTable, BenchId},
                                         {Field::Type, 4},
                                         {Field::Price, 250},
                                         {Field::BodyStrings, 300},
                                         {Field::Slots, BenchId},
                                         {Field::CatalogueStrings, 2000},
                                         {Field::InitRoutine, InitRoutine}});
    testkit::PutObjdGuid(body, 0x1D0BE4C4);
    return body;
}

Bytes InitBody() {
    return testkit::BhavBody(
        {
            {.Opcode = 2, .True = 1, .False = 253, .Operands = {0x00, 0x00, 0x05, 0x00, 0x07}},
            {.Opcode = MainRoutine, .True = 2, .False = 2},
            {.Opcode = 8192, .True = 254, .False = 255},
        },
        {.Signature = 0x8002, .Arguments = 1, .Locals = 2});
}

Bytes MainBody() {
    return testkit::BhavBody({{.Opcode = 0, .True = 1, .False = 1, .Operands = {0x1E}},
                              {.Opcode = 256, .True = 0, .False = 254}});
}

Bytes BenchInteractions() {
    return testkit::TtabBody(8, {{.Action = MainRoutine,
                                  .Guard = InitRoutine,
                                  .Flags = 0x01,
                                  .AttenuationValue = 0.1F,
                                  .AutonomyThreshold = 50,
                                  .Motives = {{0, 20, 0}, {-10, 10, 3}}},
                                 {.Action = InitRoutine, .StringIndex = 1}});
}

Bytes BenchSlots() {
    return testkit::SlotBody(
        4, {{.Type = 3, .X = 0.5F, .Y = -12, .Preferences = {1, 0, 0}, .Flags = 0x11},
            {.Type = 1, .Altitude = 2.75F, .Flags = 0x104, .SnapTarget = 0}});
}

void AddBench(testkit::IffWriter& file) {
    file.Chunk("OBJD", BenchId, "Demo bench", BenchDefinition());
    file.Chunk("OBJf", BenchId, "Entry points",
               testkit::ObjfBody({{0, InitRoutine}, {0, MainRoutine}}));
    file.Chunk("BHAV", InitRoutine, "Init", InitBody());
    file.Chunk("BHAV", MainRoutine, "Main", MainBody());
    file.Chunk("TTAB", BenchId, "Interactions", BenchInteractions());
    file.Chunk("TTAs", BenchId, "Interaction names",
               testkit::CountedStringTable({"Sit", "Get Up"}));
    file.Chunk("SLOT", BenchId, "Slots", BenchSlots());
    file.Chunk("STR#", 257, "Slot names", testkit::CountedStringTable({"Seat", "Top"}));
    file.Chunk("BCON", TuningId, "Tuning", testkit::BconBody({30, -2, 1000}, 0x80));
    file.Chunk("TRCN", TuningId, "Tuning labels",
               testkit::TrcnBody({"Sit minutes", "Comfort loss", "Weight"}));
    file.Chunk("TPRP", InitRoutine, "Init labels",
               testkit::TprpBody({"caller"}, {"count", "slot"}));
    file.Chunk("GLOB", BenchId, "Semi-global",
               testkit::GlobBody("BenchGlobals", testkit::GlobForm::CountByte));
    file.Chunk("FWAV", 1, "Creak", testkit::FwavBody("bench_creak"));
}

testkit::IffWriter DemoFile() {
    testkit::IffWriter file;
    file.Chunk("PALT", PaletteId, "Demo colours", DemoPalette());
    file.Chunk("SPR2", HouseSprites, "House parts", HousePartsBody(PaletteId));
    file.Chunk("DGRP", 100, "House", HouseBody());
    file.Chunk("DGRP", 101, "House and hedge", HedgeBody());
    file.Chunk("DGRP", 102, "House (old layout)", OldHouseBody());
    file.Chunk("SPR#", 200, "Old icons", IconsBody(PaletteId));
    file.Chunk("STR#", 300, "Greetings (counted)", Strings());
    file.Chunk("STR#", 301, "Plain (formatted)", Plain());
    file.Chunk("STR#", 302, "Notes (formatted)", Notes());
    file.Chunk("TTAS", 303, "Pie menu", Captions());
    file.Chunk("CTSS", 2000, "Catalogue", Catalogue());
    file.Chunk("NBRS", 1, "Neighbours", Neighbours());
    file.Chunk("BMP_", 400, "Postcard", Postcard());
    file.Chunk("FBMP", 401, "Stripes (8-bit)", testkit::BmpBody(testkit::BmpPattern(64, 48, 8)));
    file.Chunk("XXXX", 7, "Unknown kind", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    AddBench(file);
    // The map lists every chunk before it.
    const std::size_t map = file.Chunks().size();
    file.Chunk("rsmp", 0, "", testkit::ResourceMap(testkit::MapTypesOf(file), 0));
    file.MapAtChunk(map);
    return file;
}

// A catalogue's worth of objects: icons stored and drawn, a multi-tile table, and two objects
// that share a GUID, as a game folder with a stray copy of an object holds them.
testkit::IffWriter CatalogueFile() {
    testkit::IffWriter file;
    testkit::AddCataloguePalette(file);
    struct Stored {
        std::uint16_t Id;
        std::uint32_t Guid;
        std::uint16_t Price;
        const char* Name;
        const char* Description;
        int Bits;
    };
    const Stored stored[] = {
        {200, 0x5A1E0001, 85, "Striped Armchair", "Comfort in stripes.", 24},
        {201, 0x5A1E0002, 340, "Banded Sofa", "Seats three.", 8},
        {202, 0x5A1E0003, 15, "Pinstripe Rug", "A rug for every room.", 4},
    };
    for (const Stored& object : stored) {
        const auto strings = static_cast<std::uint16_t>(3000 + object.Id);
        testkit::AddCatalogueObject(file, {.ObjdId = object.Id,
                                           .Guid = object.Guid,
                                           .Price = object.Price,
                                           .Name = object.Name,
                                           .Description = object.Description,
                                           .CatalogueId = strings});
        file.Chunk("BMP_", strings, "Icon",
                   testkit::BmpBody(testkit::BmpPattern(37, 37, object.Bits)));
    }
    const std::uint8_t colours[] = {20, 70, 130, 190, 230};
    for (std::uint16_t i = 0; i < 5; ++i) {
        testkit::AddCatalogueObject(file,
                                    {.ObjdId = static_cast<std::uint16_t>(210 + i),
                                     .Guid = 0x5A1E0010U + i,
                                     .Price = static_cast<std::uint16_t>(20 + 45 * i),
                                     .Name = "Crate No. " + std::to_string(i + 1),
                                     .Description = "A painted crate.",
                                     .CatalogueId = static_cast<std::uint16_t>(3210 + i),
                                     .BaseGraphic = static_cast<std::uint16_t>(500 + 10 * i),
                                     .FrontDirection = static_cast<std::uint16_t>(2 * (i % 4)),
                                     .Colour = colours[i],
                                     .SpriteSize = 20 + 4 * i});
    }
    testkit::AddCatalogueObject(
        file,
        {.ObjdId = 220,
         .Guid = 0x5A1E0020,
         .Price = 1200,
         .Name = "Banquet Table",
         .Description = "Four tiles of table.",
         .CatalogueId = 3220,
         .BaseGraphic = 600,
         .SpriteSize = 64,
         .MasterId = 9,
         .Tiles = {{221, 0x0000, 40}, {222, 0x0001, 100}, {223, 0x0100, 160}, {224, 0x0101, 220}}});
    // A copy of the first crate under another ID: the same GUID twice.
    testkit::AddCatalogueObject(file, {.ObjdId = 230,
                                       .Guid = 0x5A1E0010,
                                       .Price = 20,
                                       .Name = "Crate No. 1 (copy)",
                                       .CatalogueId = 3230,
                                       .BaseGraphic = 700,
                                       .Colour = 20,
                                       .SpriteSize = 20});
    return file;
}

// The demo archive: the demo file in a sub-folder as the game stores objects, a second object
// under the other separator, a text, and an entry whose sizes disagree.
testkit::FarWriter DemoArchive() {
    const Bytes demo = DemoFile().Build();
    testkit::IffWriter lamp;
    lamp.Chunk("PALT", PaletteId, "Demo colours", DemoPalette());
    lamp.Chunk("STR#", 300, "Lamp names", testkit::CountedStringTable({"Lamp", "Lampe"}));
    const std::string readme = "The demo archive of Chunkscope.\n";
    testkit::FarWriter archive;
    archive.Entry("objects/demo.iff", demo)
        .Entry("objects/catalogue.iff", CatalogueFile().Build())
        .Entry("objects\\lighting\\lamp.iff", lamp.Build())
        .Entry("readme.txt", Bytes(readme.begin(), readme.end()))
        .Entry({"objects/broken.iff", demo, {}, 12, {}, {}});
    for (int i = 1; i <= 40; ++i) {
        archive.Entry("floors/floor" + std::to_string(i) + ".flr", lamp.Build());
    }
    return archive;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: mkdemo OUTPUT.iff [OUTPUT.far]\n";
        return 2;
    }
    try {
        DemoFile().WriteTo(argv[1]);
        if (argc == 3) {
            DemoArchive().WriteTo(argv[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "mkdemo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

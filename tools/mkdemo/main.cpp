// Writes the demo IFF file: every kind of chunk the viewer previews, made from formulas here.

#include "DemoSprites.h"

#include "testkit/BmpWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/IffWriter.h"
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
        DgrpGroup(0, HouseEntries(false)),
        DgrpGroup(0x01, topFirst), // drawn last entry first: the same picture
        DgrpGroup(0x10, odd),
        DgrpGroup(0),
    });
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

testkit::IffWriter DemoFile() {
    testkit::IffWriter file;
    file.Chunk("PALT", PaletteId, "Demo colours", DemoPalette());
    file.Chunk("SPR2", HouseSprites, "House parts", HousePartsBody(PaletteId));
    file.Chunk("DGRP", 100, "House", HouseBody());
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
    file.Chunk("rsmp", 0, "", testkit::ResourceMapBody(10));
    file.MapAtChunk(13);
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkdemo OUTPUT.iff\n";
        return 2;
    }
    try {
        DemoFile().WriteTo(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "mkdemo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// Writes the seed corpus of every fuzz harness: OUTPUT/<harness>/<seed>, the same bytes on
// every run. The folder of each harness is emptied first, so no stale seed stays behind.

#include "Seeds.h"

#include "testkit/IffWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace {

struct Harness {
    const char* Name;
    SeedSet (*Seeds)();
};

constexpr Harness Harnesses[] = {
    {"chunk_table", ChunkTableSeeds},
    {"palette", PaletteSeeds},
    {"spr2", Spr2Seeds},
    {"spr_sharp", SprSharpSeeds},
    {"dgrp", DgrpSeeds},
    {"string_table", StringTableSeeds},
    {"neighbour_list", NeighbourListSeeds},
    {"bmp", BmpSeeds},
    {"object_views", ObjectSeeds},
    {"far", FarSeeds},
    {"archive_entry", ArchiveEntrySeeds},
    {"catalogue", CatalogueSeeds},
    {"check", CheckSeeds},
};

void WriteSeeds(const std::filesystem::path& output) {
    for (const Harness& harness : Harnesses) {
        const auto folder = output / harness.Name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : harness.Seeds()) {
            testkit::WriteFile((folder / name).string(), bytes);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkseeds OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        WriteSeeds(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "mkseeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

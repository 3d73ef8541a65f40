#pragma once

// A game-scale folder for the catalogue benchmarks, written into the temporary folder on first
// use and removed when the program ends: 40 archives of 75 object files each (3,000 files,
// 20,000 OBJD chunks), the icons of every other object stored as a 37 x 37 BMP_, the rest
// drawn from twelve-image draw groups and their sprites.

#include "testkit/TempFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

struct CatalogueFolder {
    testkit::TempFile Temp{""};
    std::size_t Files = 0;
    std::size_t Objects = 0;
    std::int64_t Bytes = 0;

    [[nodiscard]] const std::string& Path() const { return Temp.Path(); }
};

const CatalogueFolder& GameCatalogueFolder();
inline constexpr std::size_t CatalogueArchives = 40;
inline constexpr std::size_t CatalogueFilesPerArchive = 75;
inline constexpr std::size_t CatalogueObjects = 20'000;

// The floor of a catalogue of a folder: the folder listed as the catalogue lists it, then
// every chunk of every IFF file read with its body, nothing decoded; the bytes of the bodies.
std::int64_t ReadChunksBare(const std::string& folder);

} // namespace bench

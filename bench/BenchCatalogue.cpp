/*
 * Writes a folder of archives full of generated catalogue objects and provides the bare read of
 * all its chunks as a floor. WriteFolder builds the files in order and passes one running object
 * number through ObjectFile, so numbers go on from file to file and the final value is the total.
 * GameCatalogueFolder does this once and keeps the result until the program ends.
 */
#include "BenchCatalogue.h"

#include "archive/GameFolder.h"
#include "iff/ChunkTable.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"

#include <filesystem>
#include <memory>

namespace bench {

namespace {

// The objects of file `index` of the folder: 7 in the first 2,000 files, 6 in the rest.
std::size_t ObjectsInFile(std::size_t index) {
    // 2,000 x 7 + 1,000 x 6 = 20,000 objects in 3,000 files.
    return index < 2'000 ? 7 : 6;
}

// `firstObject` is read and moved past the objects of this file, so the caller must hand the same
// counter to the next file.
testkit::Bytes ObjectFile(std::size_t index, std::size_t& firstObject) {
    testkit::IffWriter file;
    testkit::AddCataloguePalette(file);
    for (std::size_t k = 0; k < ObjectsInFile(index); ++k) {
        const std::size_t object = firstObject++;
        const auto id = static_cast<std::uint16_t>(128 + k);
        // Chunk ids start again at 128 in each file, while the GUID comes from the running number
        // and is unique in the whole folder. The colour runs from 1 to 250 and is never 0.
        testkit::CatalogueObjectPlan plan{.ObjdId = id,
                                          .Guid = 0x10000000U + static_cast<std::uint32_t>(object),
                                          .Price = static_cast<std::uint16_t>(object % 5000),
                                          .Name = "Object " + std::to_string(object),
                                          .Description =
                                              "The object numbered " + std::to_string(object) + ".",
                                          .CatalogueId = static_cast<std::uint16_t>(2000 + k),
                                          .Colour = static_cast<std::uint8_t>(1 + object % 250),
                                          .SpriteSize = 24};
        // Even objects store their icon. Odd ones get a base graphic, 100, 102 and so on by place
        // in the file, and a front direction of 2 or 6, as an odd number leaves 1 or 3 when
        // divided by 4.
        if (object % 2 == 0) {
            plan.StoredIconSize = 37;
        } else {
            plan.BaseGraphic = static_cast<std::uint16_t>(100 + 2 * k);
            plan.FrontDirection = static_cast<std::uint16_t>(2 * (object % 4));
        }
        testkit::AddCatalogueObject(file, plan);
    }
    return file.Build();
}

CatalogueFolder* WriteFolder() {
    auto* folder = new CatalogueFolder;
    std::filesystem::create_directories(folder->Path());
    std::size_t object = 0;
    for (std::size_t a = 0; a < CatalogueArchives; ++a) {
        testkit::FarWriter archive;
        for (std::size_t f = 0; f < CatalogueFilesPerArchive; ++f) {
            // File 5 of archive 2 has index 2 x 75 + 5 = 155.
            const std::size_t index = a * CatalogueFilesPerArchive + f;
            archive.Entry("objects/object" + std::to_string(index) + ".iff",
                          ObjectFile(index, object));
            ++folder->Files;
        }
        const std::string path = folder->Path() + "/objects" + std::to_string(a) + ".far";
        archive.WriteTo(path);
        folder->Bytes += static_cast<std::int64_t>(std::filesystem::file_size(path));
    }
    folder->Objects = object;
    return folder;
}

} // namespace

const CatalogueFolder& GameCatalogueFolder() {
    // Takes ownership of the raw pointer from WriteFolder; its destruction at exit also destroys
    // the folder's TempFile.
    static const std::unique_ptr<CatalogueFolder> folder(WriteFolder());
    return *folder;
}

std::int64_t ReadChunksBare(const std::string& folder) {
    std::int64_t bytes = 0;
    const GameFolder listed = ListGameFolder(folder);
    for (std::size_t row = 0; row < listed.Files.size(); ++row) {
        // A file in an archive is read as a range of that archive by offset and size, a loose one
        // as a whole.
        const FileSpan span = listed.InArchive(row)
                                  ? FileSpan{listed.Path(row), listed.Offset(row), listed.Size(row),
                                             std::string(listed.Name(row))}
                                  : FileSpan::WholeFile(listed.Path(row));
        for (const CIFFType& chunk : ReadChunkTable(span)) {
            bytes += chunk.DataSize;
        }
    }
    return bytes;
}

} // namespace bench

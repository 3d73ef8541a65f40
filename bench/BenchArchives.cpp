#include "BenchArchives.h"

#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"

#include <array>
#include <filesystem>
#include <iostream>

namespace bench {

namespace {

// A well-spread number for each index (Knuth's multiplicative hash).
std::uint32_t Spread(std::size_t index) {
    return static_cast<std::uint32_t>(index * 2654435761U);
}

// Entry names as the game's archives have them: a sub-folder or two, either separator.
std::string EntryName(std::size_t index) {
    static constexpr std::array<const char*, 8> Folders{
        "objects/chairs", "objects\\tables\\dining", "objects/lights", "floors", "walls\\stone",
        "people/skins",   "people\\heads",           "objects/misc"};
    return std::string(Folders[index % Folders.size()]) + "/object" + std::to_string(index) +
           ".iff";
}

// Writes `count` entries starting at entry `first`, of 4 KB to 196 KB each; returns where the
// manifest starts.
std::uint32_t WriteArchive(const std::string& path, std::size_t first, std::size_t count) {
    testkit::FarWriter archive;
    std::uint32_t offset = 16;
    for (std::size_t i = first; i < first + count; ++i) {
        testkit::FarEntrySpec entry;
        entry.Name = EntryName(i);
        entry.SizeField = 4096 + Spread(i) % (192 * 1024);
        entry.OffsetField = offset;
        offset += *entry.SizeField;
        archive.Entry(entry);
    }
    archive.ManifestOffset(offset).WriteWithHole(path);
    return offset;
}

void WriteLooseFile(const std::filesystem::path& path, std::size_t index) {
    const auto file = testkit::IffWriter()
                          .Chunk("OBJD", 128, "object definition", testkit::Bytes(200, 1))
                          .Chunk("STR#", 128, "names", testkit::Bytes(60, 'n'))
                          .Build();
    testkit::WriteFile(path.string(), file);
    std::filesystem::resize_file(path, 8 * 1024 + Spread(index) % (292 * 1024));
}

} // namespace

const BenchArchive& LargeArchive() {
    static BenchArchive archive;
    static const bool written = [] {
        std::cerr << "writing the 20,000-entry archive (holes for its data) ..." << std::endl;
        archive.ManifestOffset = WriteArchive(archive.Path(), 0, LargeArchiveEntries);
        archive.Size = static_cast<std::int64_t>(std::filesystem::file_size(archive.Path()));
        archive.Entries = LargeArchiveEntries;
        return true;
    }();
    static_cast<void>(written);
    return archive;
}

const BenchFolder& GameFolderTree() {
    static BenchFolder folder;
    static const bool written = [] {
        std::cerr << "writing the game folder (40 archives, 2,000 loose files) ..." << std::endl;
        static constexpr std::array<const char*, 8> ArchiveFolders{
            "GameData/Objects",       "GameData/Floors",       "GameData/Walls",
            "GameData/People",        "ExpansionPack/Objects", "ExpansionPack/People",
            "ExpansionPack2/Objects", "ExpansionPack2/Walls"};
        const std::filesystem::path root(folder.Path());
        for (std::size_t a = 0; a < FolderArchives; ++a) {
            const auto dir = root / ArchiveFolders[a % ArchiveFolders.size()];
            std::filesystem::create_directories(dir);
            WriteArchive((dir / ("Objects" + std::to_string(a) + ".far")).string(),
                         a * FolderEntriesPerArchive, FolderEntriesPerArchive);
        }
        constexpr std::size_t Folders = 40;
        for (std::size_t i = 0; i < FolderLooseFiles; ++i) {
            const auto dir = root / "Downloads" / ("pack" + std::to_string(i % Folders));
            std::filesystem::create_directories(dir);
            // Every tenth takes the place of an entry.
            const std::string name = i % 10 == 0 ? "Object" + std::to_string(i * 7) + ".IFF"
                                                 : "download" + std::to_string(i) + ".iff";
            WriteLooseFile(dir / name, i);
        }
        folder.Archives = FolderArchives;
        folder.Entries = FolderArchives * FolderEntriesPerArchive;
        folder.LooseFiles = FolderLooseFiles;
        return true;
    }();
    static_cast<void>(written);
    return folder;
}

} // namespace bench

/*
 * Builds the archives and the game folder that the archive benchmarks read, and does the plain
 * reads they are measured against. Each fixture is a function-local static, filled by a lambda
 * that initialises a second static, so the files are written on the first call and later calls
 * just return them. HoleEntries lays out names, sizes and offsets for all the archives. These
 * follow from the entry's index alone, so every run builds the same layout.
 */
#include "BenchArchives.h"

#include "BenchFiles.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// A well-spread number for each index (Knuth's multiplicative hash).
std::uint32_t Spread(std::size_t index) {
    // The cast keeps the low 32 bits of the product, so index 0 gives 0 and index 1 gives
    // 2654435761.
    return static_cast<std::uint32_t>(index * 2654435761U);
}

// Entry names as the game's archives have them: a sub-folder or two, either separator.
std::string EntryName(std::size_t index) {
    static constexpr std::array<const char*, 8> Folders{
        "objects/chairs", "objects\\tables\\dining", "objects/lights", "floors", "walls\\stone",
        "people/skins",   "people\\heads",           "objects/misc"};
    // Index 9 takes folder 9 % 8 = 1 and gives "objects\tables\dining/object9.iff", with both
    // separators in one name. The index keeps names distinct.
    return std::string(Folders[index % Folders.size()]) + "/object" + std::to_string(index) +
           ".iff";
}

// `count` entries starting at entry `first`, of 4 KB to 196 KB each, back to back from
// `offset` on, which is moved past them.
testkit::FarWriter HoleEntries(std::size_t first, std::size_t count, std::uint32_t& offset) {
    testkit::FarWriter archive;
    for (std::size_t i = first; i < first + count; ++i) {
        testkit::FarWriterEntry entry;
        entry.Name = EntryName(i);
        // Entry 0 gets 4,096 bytes and entry 1 gets 4,096 + 31,153 = 35,249. The mean is near 100
        // KiB, so 20,000 entries end near 2,048,000,000, which a 32-bit offset holds.
        entry.SizeField = 4096 + Spread(i) % (192 * 1024);
        entry.OffsetField = offset;
        // From offset 16, entry 0 covers 16 to 4,111 and entry 1 starts at 4,112.
        offset += *entry.SizeField;
        archive.Entry(entry);
    }
    return archive;
}

// Writes `count` entries starting at entry `first`; returns where the manifest starts.
std::uint32_t WriteArchive(const std::string& path, std::size_t first, std::size_t count) {
    // Entries start right after the 16-byte header, whose last four bytes hold the manifest's
    // offset.
    std::uint32_t offset = 16;
    // HoleEntries runs before the argument of ManifestOffset is evaluated, an order C++17
    // guarantees, so `offset` is already past the last entry there.
    HoleEntries(first, count, offset).ManifestOffset(offset).WriteWithHole(path);
    return offset;
}

void WriteLooseFile(const std::filesystem::path& path, std::size_t index) {
    const auto file = testkit::IffWriter()
                          .Chunk("OBJD", 128, "object definition", testkit::Bytes(200, 1))
                          .Chunk("STR#", 128, "names", testkit::Bytes(60, 'n'))
                          .Build();
    testkit::WriteFile(path.string(), file);
    // Growing the file adds zero bytes after the two real chunks, up to a size from 8 KiB to just
    // under 300 KiB, without writing them.
    std::filesystem::resize_file(path, 8 * 1024 + Spread(index) % (292 * 1024));
}

} // namespace

const BenchArchive& LargeArchive() {
    static BenchArchive archive;
    // If the lambda throws, the static counts as uninitialised and the next call runs it again.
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

std::int64_t ReadToEnd(int descriptor, std::int64_t offset, std::uint8_t* buffer) {
    // Static, so that repeated calls don't pay for the allocation; calls from several threads at
    // once would share it.
    static std::vector<std::uint8_t> block(std::size_t{64} * 1024);
    std::int64_t done = 0;
    while (true) {
        // pread takes an absolute position and leaves the descriptor's own alone, so `done` alone
        // tracks the progress.
        const ssize_t got = ::pread(descriptor, block.data(), block.size(), offset + done);
        // Zero is the end of the file and a negative result an error; both return the count so
        // far.
        if (got <= 0) {
            return done;
        }
        if (buffer != nullptr) {
            // Nothing limits the copy, so `buffer` must have room for everything from `offset` to
            // the end.
            std::memcpy(buffer + done, block.data(), static_cast<std::size_t>(got));
        }
        done += got;
    }
}

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    // The bytes 10 27 00 00 give 0x2710 = 10,000. The top byte is made unsigned before its shift,
    // as 0x80 or more moved up 24 bits wouldn't fit an int.
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8U | bytes[2] << 16U |
                                      static_cast<std::uint32_t>(bytes[3]) << 24U);
}

std::int64_t ReadManifestBytes(const BenchArchive& archive, std::uint8_t* buffer) {
    const int descriptor = ::open(archive.Path().c_str(), O_RDONLY | O_CLOEXEC);
    std::array<std::uint8_t, 16> header{};
    ::pread(descriptor, header.data(), header.size(), 0);
    // The offset comes from the header on disk and not from the fixture, as a program listing the
    // archive would have to find it.
    const std::int64_t read = ReadToEnd(descriptor, LittleEndian32(header.data() + 12), buffer);
    ::close(descriptor);
    return read;
}

const BenchArchiveEntry& LargeArchiveWithEntry() {
    static BenchArchiveEntry archive;
    static const bool written = [] {
        const BenchFile& file = LookupFile();
        std::cerr << "writing the 2 GB archive with a 17 MB IFF entry at its end ..." << std::endl;
        std::uint32_t offset = 16;
        // The same range as in LargeArchive, so both archives agree up to the added entry.
        testkit::FarWriter writer = HoleEntries(0, LargeArchiveEntries, offset);
        testkit::FarWriterEntry last;
        last.Name = "objects/large.iff";
        last.SizeField = static_cast<std::uint32_t>(file.Size);
        last.OffsetField = offset;
        writer.Entry(last).ManifestOffset(offset + *last.SizeField);
        writer.WriteWithHole(archive.Archive.Path());
        const WholeFile bytes = ReadWholeFile(file.Path());
        // Opened for reading as well as writing: with `out` alone the stream would truncate the
        // archive just written.
        std::fstream out(archive.Archive.Path(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(offset);
        out.write(reinterpret_cast<const char*>(bytes.Bytes.get()), bytes.Size);
        out.close();
        // Checked after close, which flushes, so a failure of the open, the seek, the write or the
        // flush shows here.
        if (!out) {
            throw std::runtime_error("cannot write " + archive.Archive.Path());
        }
        archive.Archive.ManifestOffset = offset + *last.SizeField;
        archive.Archive.Size =
            static_cast<std::int64_t>(std::filesystem::file_size(archive.Archive.Path()));
        archive.Archive.Entries = LargeArchiveEntries + 1;
        archive.Entry = {archive.Archive.Path(), offset, file.Size, last.Name};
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
            // Archive 9 goes to folder 9 % 8 = 1 and holds entries 4,500 to 4,999. The ranges
            // don't overlap, so no entry name occurs twice.
            WriteArchive((dir / ("Objects" + std::to_string(a) + ".far")).string(),
                         a * FolderEntriesPerArchive, FolderEntriesPerArchive);
        }
        constexpr std::size_t Folders = 40;
        // File 20 is named "Object140.IFF", which matches entry 140 but for case. The highest such
        // number is 1,990 x 7 = 13,930, below the 20,000 entries, so there is an entry for each.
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

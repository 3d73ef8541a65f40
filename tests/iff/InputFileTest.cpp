/*
 * Checks how InputFile opens and reads: it takes regular files alone, refuses a pipe at once
 * instead of waiting, and treats a byte range as if it were a complete file. The pipe tests also
 * go through the summary, chunk table and lookup, which report the refusal differently: the
 * summary throws with the reason, the table and the lookup come back empty. The range test uses a
 * file with a numbered byte pattern, so bytes taken from the wrong place show up as wrong values.
 */
#include "iff/InputFile.h"
#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "iff/FileSummary.h"

#include "testkit/ByteWriter.h"
#include "testkit/NamedPipe.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using testkit::Bytes;

// A file whose byte at offset i is i * 31 mod 251, so every stretch of it is recognisable.
Bytes Numbered(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // 31 and 251 share no factor, so the values repeat every 251 bytes and not sooner. Data
        // shifted by a distance that is not a multiple of 251 differs in every byte.
        bytes[i] = static_cast<std::uint8_t>(i * 31 % 251);
    }
    return bytes;
}

void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(InputFile, OpensOnlyRegularFiles) {
    const testkit::NamedPipe pipe;
    const testkit::TempFile folder("");
    std::filesystem::create_directory(folder.Path());
    for (const std::string& path : {pipe.Path(), folder.Path(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        std::string error;
        std::optional<InputFile> file;
        // Opening a pipe for reading normally waits until some writer opens it, so a plain open
        // here would hang the caller.
        EXPECT_FALSE(pipe.BlocksWhile([&] { file = InputFile::Open(path, &error); }));
        EXPECT_FALSE(file.has_value());
        EXPECT_EQ(error, "Not a regular file");
    }
}

TEST(InputFile, ASummaryOfAPipeSaysItIsNotARegularFile) {
    const testkit::NamedPipe pipe;
    std::string message;
    EXPECT_FALSE(pipe.BlocksWhile([&] {
        // Caught inside the callable to keep the text; if nothing were thrown, message would stay
        // empty and the comparison below would fail.
        try {
            (void)ReadFileSummary(pipe.Path());
        } catch (const FileOpenError& error) {
            message = error.what();
        }
    }));
    EXPECT_EQ(message, "Cannot open file \"" + pipe.Path() + "\". Not a regular file");
}

// A file that was swapped for a pipe after it was opened holds nothing.
TEST(InputFile, ReadersOfAFileThatBecameAPipeFindNothing) {
    const testkit::NamedPipe pipe;
    // Starts with one entry, so finding the table empty later shows that the read replaced it.
    std::vector<CIFFType> table{CIFFType{}};
    CIFFType found;
    found.DataSize = 1;
    EXPECT_FALSE(pipe.BlocksWhile([&] {
        table = ReadChunkTable(pipe.Path());
        found = FindChunk(pipe.Path(), "PALT", 1);
    }));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(found.Type, "");
}

struct RangeCase {
    const char* name;
    std::int64_t offset;
    std::int64_t length;
    std::int64_t size; // of the view, after clipping to the file
};

TEST(InputFile, AByteRangeIsAFileOfItsOwn) {
    // Larger than the cache block, so direct reads are clipped too.
    constexpr std::int64_t FileSize = 200 * 1024;
    const Bytes bytes = Numbered(FileSize);
    const testkit::TempFile temp;
    Write(temp.Path(), bytes);
    // For the huge length, offset plus length does not fit in 64 bits, so clipping must not depend
    // on that sum: 3 and INT64_MAX have to give FileSize - 3 bytes.
    const std::vector<RangeCase> cases = {
        {"the whole file", 0, FileSize, FileSize},
        {"a stretch inside", 1000, 70'000, 70'000},
        {"a few bytes", 77, 5, 5},
        {"running past the end", FileSize - 10, 100, 10},
        {"a huge length", 3, INT64_MAX, FileSize - 3},
        {"starting at the end", FileSize, 5, 0},
        {"starting past the end", FileSize + 1000, 5, 0},
        {"empty", 500, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = InputFile::Open(temp.Path(), c.offset, c.length);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->Size(), c.size);
        const auto expected = [&](std::int64_t from, std::int64_t count) {
            const auto start = bytes.begin() + c.offset + from;
            return Bytes(start, start + count);
        };
        // One byte, a cached read, a direct read; each from the start and across the end.
        for (const std::int64_t want :
             {std::int64_t{1}, std::int64_t{300}, std::int64_t{100'000}}) {
            Bytes out(static_cast<std::size_t>(want));
            const std::int64_t fromStart = std::min(want, c.size);
            ASSERT_EQ(file->ReadAt(0, out), static_cast<std::size_t>(fromStart));
            EXPECT_EQ(Bytes(out.begin(), out.begin() + fromStart), expected(0, fromStart));
            if (c.size > 0) {
                const std::int64_t from = c.size - 1;
                // The buffer has room for up to 100,000 bytes, but at the last byte of the range
                // just one is delivered, even where the file itself goes on, as it does after the
                // 5 bytes at 77.
                ASSERT_EQ(file->ReadAt(from, out), 1U) << "nothing beyond the range";
                EXPECT_EQ(out[0], expected(from, 1)[0]);
            }
            // A read at the end or before the start yields zero bytes rather than an error.
            EXPECT_EQ(file->ReadAt(c.size, out), 0U);
            EXPECT_EQ(file->ReadAt(-1, out), 0U);
        }
    }
}

TEST(InputFile, ANegativeRangeOpensNothing) {
    const testkit::TempFile temp;
    Write(temp.Path(), Numbered(100));
    std::string error;
    EXPECT_FALSE(InputFile::Open(temp.Path(), -1, 10, &error).has_value());
    EXPECT_EQ(error, "Invalid argument");
    EXPECT_FALSE(InputFile::Open(temp.Path(), 0, -1).has_value());
}

} // namespace

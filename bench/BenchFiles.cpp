/*
 * Writes the generated IFF files that benchmarks open, and makes the plain passes over a file that
 * serve as floors. WriteLookupFile feeds chunks one at a time to a StreamedIffFile, and its Close
 * leaves the file ready for reading. Types, ids and bodies follow from the chunk's index, so every
 * run writes the same bytes. The readers share BlockReader, which reports an error like the end of
 * a file, so the byte count they return is what shows a short read.
 */
#include "BenchFiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <span>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

// A well-mixed 64-bit number for each index (splitmix64), the source of every varied field.
std::uint64_t Mix(std::uint64_t value) {
    // Added first because the steps below would map 0 to 0. Every step can be undone, so different
    // inputs give different results.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

} // namespace

void Announce(const std::string& what) {
    std::cerr << "writing " << what << " ..." << std::endl;
}

StreamedIffFile::StreamedIffFile(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    // An IffWriter without chunks yields just the start of the file; Chunk then appends to it, so
    // memory holds one chunk at a time and not the whole file.
    const testkit::Bytes header = testkit::IffWriter().NoMap().Build();
    out_.write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
    size_ = static_cast<std::int64_t>(header.size());
}

void StreamedIffFile::Chunk(const testkit::ChunkSpec& chunk) {
    const testkit::Bytes bytes = testkit::ChunkBytes(chunk);
    out_.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    size_ += static_cast<std::int64_t>(bytes.size());
}

std::int64_t StreamedIffFile::Close() {
    out_.close();
    // The stream keeps the failure of any earlier write, and close adds that of the last flush, so
    // this one check covers the whole file.
    if (!out_) {
        throw std::runtime_error("cannot write " + path_);
    }
    // Written chunk by chunk, the file would sit in the page cache in small pieces, which this
    // kernel reads back at about half the speed of a file it read from disk itself. Dropped
    // and read once, it sits there as any file that was opened before does.
    const int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // The fsync has to come first: pages not yet written to disk can't be dropped from the cache.
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        ::close(descriptor);
    }
    ReadFileOnce(path_);
    return size_;
}

namespace {

// One pass over a file through one block of 64 KiB that stays in the cache.
class BlockReader {
public:
    static constexpr std::size_t BlockSize = 64 * 1024;

    explicit BlockReader(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
          block_(std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize)) {}
    // A copy would close the same descriptor a second time.
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;
    ~BlockReader() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }
    // The next bytes of the file, at most `most`; none at its end or on an error.
    std::span<const std::uint8_t> Next(std::size_t most = BlockSize) {
        // The span returned points into block_, so its bytes hold until the next call. Call this
        // only when IsOpen is true.
        const ssize_t got = ::read(descriptor_, block_.get(), std::min(most, BlockSize));
        return {block_.get(), got > 0 ? static_cast<std::size_t>(got) : 0};
    }

private:
    int descriptor_;
    std::unique_ptr<std::uint8_t[]> block_;
};

} // namespace

std::int64_t ReadFileOnce(const std::string& path) {
    BlockReader reader(path);
    if (!reader.IsOpen()) {
        // -1 sets a file that can't be opened apart from an empty one, which gives 0.
        return -1;
    }
    std::int64_t done = 0;
    for (auto block = reader.Next(); !block.empty(); block = reader.Next()) {
        done += static_cast<std::int64_t>(block.size());
    }
    return done;
}

namespace {

// Lines of xxd's plain form: "00000010: 4865 6c6c 6f20 ...  Hello ...".
class HexLines {
public:
    explicit HexLines(std::ostream& out) : out_(out) {}

    // Blocks needn't end on a line: up to 15 bytes wait in line_ for the next call. The text goes
    // out once per call, so a 64 KiB block is one write of 4,096 lines and not 4,096 writes.
    void Add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            line_[filled_++] = byte;
            if (filled_ == line_.size()) {
                Flush();
            }
        }
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    void Finish() {
        // Without this test, input that ends on a full line would get an extra line with no bytes.
        // Leaving out Finish would lose a short last line.
        if (filled_ != 0) {
            Flush();
        }
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    void Flush() {
        static constexpr char Digits[] = "0123456789abcdef";
        // Eight hex digits, highest first: offset 16 gives "00000010".
        for (int shift = 28; shift >= 0; shift -= 4) {
            text_.push_back(Digits[(offset_ >> static_cast<unsigned>(shift)) & 0xFU]);
        }
        text_ += ": ";
        for (std::size_t i = 0; i < line_.size(); ++i) {
            if (i < filled_) {
                text_.push_back(Digits[line_[i] >> 4U]);
                text_.push_back(Digits[line_[i] & 0xFU]);
            } else {
                // Two blanks stand for each absent byte, so the text column of a short last line
                // stays in place.
                text_ += "  ";
            }
            if (i % 2 == 1) {
                text_.push_back(' ');
            }
        }
        text_.push_back(' ');
        for (std::size_t i = 0; i < filled_; ++i) {
            // Bytes outside printable ASCII become dots, so that line breaks or control codes in
            // the data can't upset the layout.
            text_.push_back(line_[i] >= 0x20 && line_[i] < 0x7F ? static_cast<char>(line_[i])
                                                                : '.');
        }
        text_.push_back('\n');
        offset_ += filled_;
        filled_ = 0;
    }

    std::ostream& out_;
    std::array<std::uint8_t, 16> line_{};
    std::size_t filled_ = 0;
    std::uint64_t offset_ = 0;
    std::string text_;
};

} // namespace

std::int64_t HexDumpFileOnce(const std::string& path, std::ostream& out) {
    BlockReader reader(path);
    if (!reader.IsOpen()) {
        return -1;
    }
    HexLines lines(out);
    std::int64_t done = 0;
    for (auto block = reader.Next(); !block.empty(); block = reader.Next()) {
        lines.Add(block);
        done += static_cast<std::int64_t>(block.size());
    }
    lines.Finish();
    return done;
}

void ReadOnceEachIteration(benchmark::State& state, const BenchFile& file) {
    for (auto _ : state) {
        if (ReadFileOnce(file.Path()) != file.Size) {
            state.SkipWithError("short read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.Size);
}

std::int64_t ReadFileInto(const std::string& path, std::uint8_t* buffer, std::int64_t capacity) {
    BlockReader reader(path);
    if (!reader.IsOpen()) {
        return -1;
    }
    // Through a small block that stays in the cache: on this machine faster than reading
    // straight into the large buffer, so it is the stricter floor.
    std::int64_t done = 0;
    while (done < capacity) {
        // Asks for no more than the room left, so the buffer can't overflow even if the file has
        // grown.
        const auto block = reader.Next(static_cast<std::size_t>(capacity - done));
        if (block.empty()) {
            break;
        }
        std::memcpy(buffer + done, block.data(), block.size());
        done += static_cast<std::int64_t>(block.size());
    }
    return done;
}

WholeFile ReadWholeFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A file that can't be examined gives an empty WholeFile and no exception, so callers have
        // to look at Size.
        return {};
    }
    WholeFile whole;
    whole.Bytes =
        std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(info.st_size));
    // ReadFileInto gives -1 when the open fails, which becomes 0 here. Size is what was really
    // read, which may be less than was allocated.
    whole.Size = std::max<std::int64_t>(0, ReadFileInto(path, whole.Bytes.get(), info.st_size));
    return whole;
}

testkit::ChunkSpec FillerChunk(std::size_t index, std::size_t bodySize) {
    static constexpr std::array<const char*, 8> Types{"BHAV", "OBJD", "TTAB", "SLOT",
                                                      "BCON", "OBJf", "TPRP", "TRCN"};
    const std::uint64_t mixed = Mix(index);
    testkit::ChunkSpec chunk;
    chunk.Type = Types[mixed % Types.size()];
    // Ids run from 4,096 to 64,095 and then repeat: index 60,000 gets 4,096 again. They fit in 16
    // bits.
    chunk.Id = static_cast<std::uint32_t>(4096 + index % 60000);
    chunk.Label = "Generated chunk " + std::to_string(index);
    chunk.Body.resize(bodySize);
    for (std::size_t i = 0; i < bodySize; ++i) {
        // Byte i takes byte i % 8 of the mixed number and adds i, modulo 256, so the eight bytes
        // don't simply repeat through the body.
        chunk.Body[i] = static_cast<std::uint8_t>((mixed >> (8 * (i % 8))) + i);
    }
    return chunk;
}

std::size_t SmallBodySize(std::size_t index) {
    const std::uint64_t mixed = Mix(index * 2 + 1);
    // The remainder picks the class and the quotient the size, so the two don't depend on each
    // other. About 5% of bodies have 2,000 to 15,999 bytes, 15% have 400 to 1,999 and the other
    // 80% are tiny.
    switch (mixed % 20) {
    case 0:
        return 2000 + mixed / 20 % 14000; // a sprite or a sound
    case 1:
    case 2:
    case 3:
        return 400 + mixed / 20 % 1600; // a long string table
    default:
        return TinyBodySize(index);
    }
}

std::size_t TinyBodySize(std::size_t index) {
    // 16 to 399 bytes. It mixes the same number as SmallBodySize, so a chunk that falls into the
    // default case there has the same size in both lookup files.
    return 16 + Mix(index * 2 + 1) / 20 % 384;
}

std::size_t LargeBodySize(std::size_t index) {
    // 2,000 to 8,584 bytes.
    return 2000 + Mix(index) % 6585;
}

namespace {

void WriteLookupFile(BenchFile& file, std::size_t (*bodySize)(std::size_t)) {
    StreamedIffFile out(file.Path());
    // Stops one short of LookupChunks to leave room for the last chunk, which has a fixed type and
    // id, so a lookup for it has its match at the very end of the file.
    for (std::size_t i = 0; i + 1 < LookupChunks; ++i) {
        out.Chunk(FillerChunk(i, bodySize(i)));
    }
    out.Chunk({LastChunkType,
               static_cast<std::uint32_t>(LastChunkId),
               "The last chunk",
               testkit::Bytes(100, 7),
               0,
               {}});
    // The size is known only when Close returns, which is also when the file is complete on disk.
    file.Size = out.Close();
    file.Chunks = LookupChunks;
}

} // namespace

const BenchFile& LookupFile() {
    static BenchFile file;
    // Runs once; the path exists before that, but Size and Chunks are set by this call.
    static const bool written = [] {
        Announce("the 20,000-chunk lookup file");
        WriteLookupFile(file, SmallBodySize);
        return true;
    }();
    static_cast<void>(written);
    return file;
}

const BenchFile& TinyLookupFile() {
    static BenchFile file;
    static const bool written = [] {
        Announce("the 20,000-chunk lookup file of small bodies");
        WriteLookupFile(file, TinyBodySize);
        return true;
    }();
    static_cast<void>(written);
    return file;
}

} // namespace bench

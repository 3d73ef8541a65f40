// The Open command's readers on any file: the summary, the chunk table, and lookups of the
// chunks the table lists, which must find the same chunks the table holds, whether they scan
// the file, use its index, or look in the same bytes held in memory.

#include "FuzzInput.h"

#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"
#include "iff/FileChunkSource.h"
#include "iff/FileSummary.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Lookups scan the file again each time, so a handful keeps every run fast.
constexpr std::size_t MaxLookups = 8;

void CheckTable(const std::vector<CIFFType>& table, std::size_t fileSize) {
    std::uint64_t bodies = 0;
    for (const CIFFType& chunk : table) {
        if (chunk.Size < ChunkHeaderSize || chunk.Offset < 0 ||
            static_cast<std::size_t>(chunk.DataSize) != chunk.Body().size()) {
            fuzz::Fail("chunk record does not describe its body");
        }
        bodies += chunk.Body().size();
        // The list entry and the details lines the window shows for the chunk.
        if (Windows1252ToUtf8(ResourceListEntry(chunk)).empty() ||
            ResourceDetailLines(chunk).size() != 9) {
            fuzz::Fail("chunk texts missing");
        }
    }
    // Bodies are the file's own bytes, never more.
    if (bodies > fileSize) {
        fuzz::Fail("bodies hold more bytes than the file");
    }
}

bool SameChunk(const CIFFType& found, const CIFFType& first) {
    return found.Offset == first.Offset && found.Size == first.Size && found.Label == first.Label &&
           found.Body().size() == first.Body().size() &&
           std::equal(found.Body().begin(), found.Body().end(), first.Body().begin());
}

// Every lookup must answer with the first chunk of the table of that type and ID.
void CheckLookup(const std::string& path, std::span<ChunkSource* const> sources,
                 const std::vector<CIFFType>& table, const CIFFType& wanted) {
    const auto first = std::find_if(table.begin(), table.end(), [&](const CIFFType& chunk) {
        return chunk.Type == wanted.Type && chunk.ResourceId == wanted.ResourceId;
    });
    for (ChunkSource* source : sources) {
        if (!SameChunk(source->Find(wanted.Type, wanted.ResourceId), *first)) {
            fuzz::Fail("a source and the table disagree");
        }
    }
    if (!SameChunk(FindChunk(path, wanted.Type, wanted.ResourceId), *first)) {
        fuzz::Fail("lookup and table disagree");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string& path = fuzz::WriteInputFile(bytes);
    const FileSummary summary = ReadFileSummary(path);
    if (summary.Lines.size() < 6) {
        fuzz::Fail("summary lost its file lines");
    }
    for (const std::string& line : summary.Lines) {
        (void)Windows1252ToUtf8(line);
    }
    const auto table = ReadChunkTable(path);
    CheckTable(table, size);
    MemoryChunkSource memory({data, data + size});
    FileSource indexed(path);
    const std::array<ChunkSource*, 2> sources{&memory, &indexed};
    for (std::size_t i = 0; i < std::min(table.size(), MaxLookups); ++i) {
        CheckLookup(path, sources, table, table[i]);
    }
    // A chunk the file cannot hold (IDs are 16-bit) is never found.
    if (FindChunk(path, table.empty() ? "PALT" : table.front().Type, 0x10000).Offset != -1) {
        fuzz::Fail("lookup found an ID wider than 16 bits");
    }
    return 0;
}

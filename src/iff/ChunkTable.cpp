#include "iff/ChunkTable.h"

#include "iff/ChunkHeader.h"
#include "iff/InputFile.h"
#include "iff/Limits.h"

std::vector<CIFFType> ReadChunkTable(const std::string& fileName) {
    std::vector<CIFFType> table;
    auto file = InputFile::Open(fileName);
    if (!file) {
        return table;
    }
    std::int64_t position = FileHeaderSize;
    // Every chunk advances by at least 76 bytes, and the records are held to MaxChunks.
    while (position < file->Size() && position <= MaxChunkOffset &&
           static_cast<std::int64_t>(table.size()) < MaxChunks) {
        auto chunk = ReadChunkHeader(*file, position);
        // A size that cannot hold its own header ends the table, as does a cut-off header.
        if (!chunk || chunk->Size < ChunkHeaderSize) {
            break;
        }
        LoadChunkBody(*file, *chunk, position + ChunkHeaderSize);
        position += chunk->Size;
        table.push_back(std::move(*chunk));
    }
    return table;
}

/*
 * Collects the chunks of a file into records in file order, with or without their bodies. The
 * public overloads differ only in how the bytes are reached: names and spans are opened by
 * ReadRecordsOf, while bytes already open go straight to ReadRecords.
 */
#include "iff/ChunkTable.h"

#include "iff/ChunkHeader.h"

namespace {

std::vector<CIFFType> ReadRecords(ReadableBytes& file, bool withBodies) {
    std::vector<CIFFType> table;
    WalkChunkHeaders(file, [&](const ChunkHeaderBytes& header) {
        CIFFType chunk = ParseChunkHeader(header);
        const std::int64_t bodyOffset = header.Offset + ChunkHeaderSize;
        if (withBodies) {
            LoadChunkBody(file, chunk, bodyOffset);
        } else {
            // Replaces the size the header claims with the bytes present, so a chunk cut short by
            // the end of the file shows the same DataSize here as when its body is loaded.
            chunk.DataSize =
                static_cast<std::int32_t>(BodyBytesPresent(file, chunk.Size, bodyOffset));
        }
        table.push_back(std::move(chunk));
        return true;
    });
    return table;
}

// The file is open only during this call; the records own their bodies, so the table stays usable
// after it closes.
std::vector<CIFFType> ReadRecordsOf(const FileSpan& span, bool withBodies) {
    auto file = span.Open();
    if (!file) {
        return {};
    }
    return ReadRecords(*file, withBodies);
}

} // namespace

std::vector<CIFFType> ReadChunkTable(const std::string& fileName) {
    return ReadRecordsOf(FileSpan::WholeFile(fileName), true);
}

std::vector<CIFFType> ReadChunkTable(const FileSpan& file) {
    return ReadRecordsOf(file, true);
}

std::vector<CIFFType> ReadChunkTable(ReadableBytes& file) {
    return ReadRecords(file, true);
}

std::vector<CIFFType> ReadChunkHeaders(const std::string& fileName) {
    return ReadRecordsOf(FileSpan::WholeFile(fileName), false);
}

std::vector<CIFFType> ReadChunkHeaders(const FileSpan& file) {
    return ReadRecordsOf(file, false);
}

std::vector<CIFFType> ReadChunkHeaders(ReadableBytes& file) {
    return ReadRecords(file, false);
}

#pragma once

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct ChunkSpec {
    std::string Type;
    std::uint32_t Id = 0;
    std::string Label;
    Bytes Body;
    std::uint32_t TypeId = 0;
    // The size field as written; the true size (76 + body) when unset.
    std::optional<std::uint32_t> SizeField;
};

// Writes an IFF 2.5 file: the 64-byte header, then the chunks back to back.
class IffWriter {
public:
    IffWriter();

    // Header variants. The default is a valid signature with the "996" marker.
    IffWriter& Signature(std::string text);
    IffWriter& SecondHeader(std::string text);
    IffWriter& NoMap();
    // Bytes 60-63 hold this offset, big-endian.
    IffWriter& MapOffset(std::uint32_t offset);
    // Bytes 60-63 point at the chunk with this index (its offset once written).
    IffWriter& MapAtChunk(std::size_t index);
    // The IFF 2.0 header of saved houses: its signature, a NUL, "JAMIE DOORNBOS & MAXIS 1996"
    // and NULs up to 64 bytes; no resource map.
    IffWriter& Version20();

    IffWriter& Chunk(ChunkSpec chunk);
    IffWriter& Chunk(std::string type, std::uint32_t id, std::string label, Bytes body = {});
    // Raw bytes after the chunks (trailing garbage, a cut-off header, ...).
    IffWriter& Trailer(Bytes bytes);

    [[nodiscard]] const std::vector<ChunkSpec>& Chunks() const { return chunks_; }
    // File offset of chunk `index` in the written file.
    [[nodiscard]] std::uint32_t OffsetOf(std::size_t index) const;

    [[nodiscard]] Bytes Build() const;
    void WriteTo(const std::string& path) const;

private:
    std::string signature_;
    std::string secondHeader_;
    std::optional<std::uint32_t> mapOffset_;
    std::optional<std::size_t> mapChunk_;
    bool version20_ = false;
    std::vector<ChunkSpec> chunks_;
    Bytes trailer_;
};

// The first fields of a resource map body as the file summary reads them: 8 bytes, the
// inverted type "pamr", 4 bytes and the little-endian number of types.
Bytes ResourceMapBody(std::uint32_t typeCount);

// The 76-byte header plus body of one chunk.
Bytes ChunkBytes(const ChunkSpec& chunk);

// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const Bytes& bytes);

} // namespace testkit

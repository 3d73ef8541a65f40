/*
 * Collects header settings and chunks through chained setters, then lays them out as one byte
 * string in Build, which leaves the writer unchanged and so can be repeated. OffsetOf and
 * ChunkBytes both count a chunk as 76 bytes plus its body, so a change to the chunk header must
 * reach both. Of the map setters the last call wins, and after Version20 the signature, second
 * header and map settings have no effect.
 */
#include "testkit/IffWriter.h"

#include <fstream>
#include <stdexcept>

namespace testkit {

IffWriter::IffWriter()
    : signature_("IFF FILE 2.5:TYPE FOLLOWED BY SIZE"), secondHeader_("CHUNKSCOPE TEST DATA") {}

IffWriter& IffWriter::Signature(std::string text) {
    signature_ = std::move(text);
    return *this;
}

IffWriter& IffWriter::SecondHeader(std::string text) {
    secondHeader_ = std::move(text);
    return *this;
}

IffWriter& IffWriter::NoMap() {
    mapOffset_.reset();
    mapChunk_.reset();
    return *this;
}

IffWriter& IffWriter::MapOffset(std::uint32_t offset) {
    mapOffset_ = offset;
    mapChunk_.reset();
    return *this;
}

IffWriter& IffWriter::MapAtChunk(std::size_t index) {
    mapChunk_ = index;
    mapOffset_.reset();
    return *this;
}

IffWriter& IffWriter::Chunk(ChunkSpec chunk) {
    chunks_.push_back(std::move(chunk));
    return *this;
}

IffWriter& IffWriter::Chunk(std::string type, std::uint32_t id, std::string label, Bytes body) {
    return Chunk(ChunkSpec{std::move(type), id, std::move(label), std::move(body), 0, {}});
}

IffWriter& IffWriter::Trailer(Bytes bytes) {
    trailer_ = std::move(bytes);
    return *this;
}

IffWriter& IffWriter::Version20() {
    version20_ = true;
    return *this;
}

// Sums true body sizes and ignores any SizeField override. Bodies of 10 and 5 bytes put index 2 at
// 64 + 86 + 81 = 231; an index past the last chunk also gives the end of the chunks.
std::uint32_t IffWriter::OffsetOf(std::size_t index) const {
    std::uint32_t offset = 64;
    for (std::size_t i = 0; i < index && i < chunks_.size(); ++i) {
        offset += static_cast<std::uint32_t>(76 + chunks_[i].Body.size());
    }
    return offset;
}

Bytes ResourceMapBody(std::uint32_t typeCount) {
    ByteWriter map;
    map.U32LE(0).U32LE(1).Text("pamr").U32LE(0).U32LE(typeCount);
    return map.Take();
}

Bytes ChunkBytes(const ChunkSpec& chunk) {
    ByteWriter out;
    out.Fixed(chunk.Type, 4);
    out.U32BE(chunk.SizeField.value_or(static_cast<std::uint32_t>(76 + chunk.Body.size())));
    out.U16BE(chunk.Id).U16BE(chunk.TypeId).Fixed(chunk.Label, 64).Raw(chunk.Body);
    return out.Take();
}

Bytes IffWriter::Build() const {
    ByteWriter out;
    if (version20_) {
        out.Fixed("IFF FILE 2.0:TYPE FOLLOWED BY SIZE", 34).U8(0);
        out.Fixed("JAMIE DOORNBOS & MAXIS 1996", 29);
    } else {
        // 34 + 1 + 25 = 60 bytes, which leaves the last four of the 64-byte header for the map
        // offset or the marker.
        out.Fixed(signature_, 34).U8(0).Fixed(secondHeader_, 25);
        if (mapChunk_) {
            out.U32BE(OffsetOf(*mapChunk_));
        } else if (mapOffset_) {
            out.U32BE(*mapOffset_);
        } else {
            out.Text("996").U8(0);
        }
    }
    for (const auto& chunk : chunks_) {
        out.Raw(ChunkBytes(chunk));
    }
    out.Raw(trailer_);
    return out.Take();
}

void IffWriter::WriteTo(const std::string& path) const {
    WriteFile(path, Build());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace testkit

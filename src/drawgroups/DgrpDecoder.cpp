#include "drawgroups/DgrpDecoder.h"

#include "drawgroups/DrawGroupCompositor.h"
#include "iff/ByteReader.h"
#include "iff/FileChunkSource.h"
#include "iff/Limits.h"
#include "sprites/Spr2Decoder.h"

namespace {

constexpr std::uint16_t OldVersion = 20000;
constexpr std::uint16_t NewVersion = 20004;
constexpr std::size_t GroupHeaderSize = 12;
constexpr std::size_t EntrySize = 32;

void ReadEntry(ByteReader& reader, CDrawGroup& group) {
    for (auto* list : {&group.SpriteIds, &group.SpriteIndices, &group.OffsetsX, &group.OffsetsY,
                       &group.Words5, &group.EntryFlags, &group.Words7, &group.Words8}) {
        list->push_back(reader.I32LE());
    }
    group.Sprites.emplace_back();
}

class DgrpReader {
public:
    explicit DgrpReader(std::span<const std::uint8_t> body) : reader_(body) {}

    CDGRPChunk Read() {
        const std::uint16_t version = reader_.U16LE();
        const std::uint32_t groupCount = reader_.U32LE();
        if (reader_.Exhausted() || (version != OldVersion && version != NewVersion)) {
            return {};
        }
        CDGRPChunk result;
        // Groups are added as their bytes turn up, never sized by the stored count.
        for (std::uint32_t i = 0; i < groupCount && !stopped_; ++i) {
            if (result.DrawGroups.size() >= static_cast<std::size_t>(MaxDrawGroups) ||
                !reader_.Has(GroupHeaderSize)) {
                break;
            }
            ReadGroup(result.DrawGroups.emplace_back());
        }
        if (result.DrawGroups.empty()) {
            return {};
        }
        result.Version = version;
        result.GroupCount = static_cast<std::uint32_t>(result.DrawGroups.size());
        return result;
    }

private:
    void ReadGroup(CDrawGroup& group) {
        group.GroupFlags = reader_.U32LE();
        group.GroupParam = reader_.U32LE();
        const std::uint32_t storedCount = reader_.U32LE();
        for (std::uint32_t k = 0; k < storedCount; ++k) {
            if (entriesLeft_ == 0 || !reader_.Has(EntrySize)) {
                // Whatever follows is not where the stored counts say; read no further group.
                stopped_ = true;
                break;
            }
            --entriesLeft_;
            ReadEntry(reader_, group);
        }
        group.EntryCount = static_cast<std::uint32_t>(group.Sprites.size());
    }

    ByteReader reader_;
    std::int64_t entriesLeft_ = MaxDrawGroupEntries;
    bool stopped_ = false;
};

} // namespace

CDGRPChunk ReadDrawGroupRecords(std::span<const std::uint8_t> body) {
    return DgrpReader(body).Read();
}

CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeDGRPChunk(source, chunk, budget);
}

CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk, PixelBudget& budget) {
    CDGRPChunk decoded = ReadDrawGroupRecords(chunk.Body());
    Spr2SpriteFetcher sprites(source);
    for (std::size_t index = 0; index < decoded.DrawGroups.size(); ++index) {
        CDrawGroup& group = decoded.DrawGroups[index];
        if (group.EntryCount == 0) {
            continue;
        }
        const DrawGroupBounds bounds = FetchGroupSprites(sprites, group, budget);
        ComposeDrawGroup(group, bounds, budget, "draw group " + std::to_string(index));
    }
    return decoded;
}

CDGRPChunk DecodeDGRPChunk(const std::string& fileName, const CIFFType& chunk) {
    FileSource source(fileName);
    return DecodeDGRPChunk(source, chunk);
}

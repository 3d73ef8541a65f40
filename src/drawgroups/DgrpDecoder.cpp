/*
 * Decodes draw group chunks in two steps: the stored records are read into groups, then the
 * sprites of each group are fetched and composed into one picture. A layout record chosen by the
 * version number tells the reader which field widths and optional fields to expect. Stored counts
 * are never relied on: reading goes on only while bytes and the group and entry limits allow, and
 * the counts handed back are of what was really read.
 */
#include "drawgroups/DgrpDecoder.h"

#include "drawgroups/DrawGroupCompositor.h"
#include "iff/ByteReader.h"
#include "iff/FileChunkSource.h"
#include "iff/Limits.h"
#include "sprites/Spr2Decoder.h"

#include <optional>

namespace {

// What the four stored layouts differ in. The two old ones keep 16-bit counts, a 4-byte
// group header and 16-bit entry fields with a type; the two new ones 32-bit fields.
struct DgrpLayout {
    // The values in LayoutOf are given by position, so the order of these fields matters.
    std::uint16_t Version = 0;
    bool Old = false;
    bool Depth = false;
    bool TileOffsets = false;
    std::size_t GroupHeaderSize = 0;
    std::size_t EntrySize = 0;
};

// The sizes must equal what the entry readers consume, because they are checked once before an
// entry is read. Old entries are six 16-bit fields, 12 bytes, plus 4 for depth; new ones are six
// 32-bit fields, 24 bytes, plus 8 for the tile offsets.
std::optional<DgrpLayout> LayoutOf(std::uint16_t version) {
    switch (version) {
    case 20000:
        return DgrpLayout{version, true, false, false, 4, 12};
    case 20001:
        return DgrpLayout{version, true, true, false, 4, 16};
    case 20003:
        return DgrpLayout{version, false, true, false, 12, 24};
    case 20004:
        return DgrpLayout{version, false, true, true, 12, 32};
    default:
        return std::nullopt;
    }
}

// Narrowing to 16 bits first brings the sign back: 0xFFFD becomes -3, not 65533.
auto Signed16(std::uint16_t value) {
    return static_cast<std::int32_t>(static_cast<std::int16_t>(value));
}

// i16 type, u16 sprite ID, u16 frame, u16 flags, i16 x, i16 y, then f32 z in 20001.
void ReadOldEntry(ByteReader& reader, const DgrpLayout& layout, CDrawGroup& group) {
    group.EntryTypes.push_back(Signed16(reader.U16LE()));
    group.SpriteIds.push_back(reader.U16LE());
    group.SpriteIndices.push_back(reader.U16LE());
    group.EntryFlags.push_back(reader.U16LE());
    group.OffsetsX.push_back(Signed16(reader.U16LE()));
    group.OffsetsY.push_back(Signed16(reader.U16LE()));
    // The depth is kept as the raw bits of its float. Fields a layout lacks are filled with 0 so
    // that entry k stays at index k in these lists.
    group.Words5.push_back(layout.Depth ? reader.I32LE() : 0);
    group.Words7.push_back(0);
    group.Words8.push_back(0);
}

// Sprite ID, frame, x, y, z, flags, then the offset in tiles in 20004: 32 bits each.
void ReadNewEntry(ByteReader& reader, const DgrpLayout& layout, CDrawGroup& group) {
    // The list order is the order of the fields in the body, so it cannot be rearranged; unlike in
    // the old layouts, the flags come last. EntryTypes is left empty here.
    for (auto* list : {&group.SpriteIds, &group.SpriteIndices, &group.OffsetsX, &group.OffsetsY,
                       &group.Words5, &group.EntryFlags}) {
        list->push_back(reader.I32LE());
    }
    group.Words7.push_back(layout.TileOffsets ? reader.I32LE() : 0);
    group.Words8.push_back(layout.TileOffsets ? reader.I32LE() : 0);
}

class DgrpReader {
public:
    explicit DgrpReader(std::span<const std::uint8_t> body) : reader_(body) {}

    CDGRPChunk Read() {
        const auto layout = LayoutOf(reader_.U16LE());
        if (!layout) {
            return {};
        }
        const std::uint32_t groupCount = layout->Old ? reader_.U16LE() : reader_.U32LE();
        if (reader_.Exhausted()) {
            return {};
        }
        CDGRPChunk result;
        // Groups are added as their bytes turn up, never sized by the stored count.
        for (std::uint32_t i = 0; i < groupCount && !stopped_; ++i) {
            // Reaching the group limit ends the loop without marking the chunk as cut short.
            if (result.DrawGroups.size() >= static_cast<std::size_t>(MaxDrawGroups)) {
                break;
            }
            if (!reader_.Has(layout->GroupHeaderSize)) {
                cutShort_ = true;
                break;
            }
            // The group is added before its entries are read, so one whose entries break off is
            // kept with those that were complete.
            ReadGroup(*layout, result.DrawGroups.emplace_back());
        }
        // Version is set only after this test, so a chunk with no groups looks the same as one
        // with an unknown version.
        if (result.DrawGroups.empty()) {
            return {};
        }
        result.CutShort = cutShort_;
        result.Version = layout->Version;
        result.GroupCount = static_cast<std::uint32_t>(result.DrawGroups.size());
        return result;
    }

private:
    // Returns the stored entry count, which comes first in the old header and last in the new one.
    // The caller has already checked that the header's bytes are there.
    std::uint32_t ReadGroupHeader(const DgrpLayout& layout, CDrawGroup& group) {
        if (layout.Old) {
            const std::uint16_t count = reader_.U16LE();
            group.GroupFlags = reader_.U8();
            group.GroupParam = reader_.U8();
            return count;
        }
        group.GroupFlags = reader_.U32LE();
        group.GroupParam = reader_.U32LE();
        return reader_.U32LE();
    }

    void ReadGroup(const DgrpLayout& layout, CDrawGroup& group) {
        const std::uint32_t storedCount = ReadGroupHeader(layout, group);
        for (std::uint32_t k = 0; k < storedCount; ++k) {
            if (entriesLeft_ == 0 || !reader_.Has(layout.EntrySize)) {
                // Whatever follows is not where the stored counts say; read no further group.
                stopped_ = true;
                // Tells the two reasons for stopping apart. If a group announces 5 entries and the
                // body holds 3, entries are left in the allowance and the chunk is cut short; if
                // the allowance itself is used up, it is not.
                cutShort_ = entriesLeft_ != 0;
                break;
            }
            --entriesLeft_;
            if (layout.Old) {
                ReadOldEntry(reader_, layout, group);
            } else {
                ReadNewEntry(reader_, layout, group);
            }
            group.Sprites.emplace_back();
        }
        // Replaces the stored count with the number of entries read, which is also the length of
        // the lists.
        group.EntryCount = static_cast<std::uint32_t>(group.Sprites.size());
    }

    ByteReader reader_;
    // Shared by the groups of the chunk, not renewed for each one.
    std::int64_t entriesLeft_ = MaxDrawGroupEntries;
    bool stopped_ = false;
    bool cutShort_ = false;
};

} // namespace

CDGRPChunk ReadDrawGroupRecords(std::span<const std::uint8_t> body) {
    return DgrpReader(body).Read();
}

// Starts a fresh budget for each call, so separate calls do not limit one another.
CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk) {
    PixelBudget budget(MaxDecodePixels);
    return DecodeDGRPChunk(source, chunk, budget);
}

CDGRPChunk DecodeDGRPChunk(ChunkSource& source, const CIFFType& chunk, PixelBudget& budget) {
    CDGRPChunk decoded = ReadDrawGroupRecords(chunk.Body());
    // One fetcher serves the whole chunk, so groups that name the same sprite can share its
    // decode.
    Spr2SpriteFetcher sprites(source);
    for (std::size_t index = 0; index < decoded.DrawGroups.size(); ++index) {
        CDrawGroup& group = decoded.DrawGroups[index];
        // A group without entries keeps a null Composite.
        if (group.EntryCount == 0) {
            continue;
        }
        // Sprites must be fetched first: the composite's size and origin come from their bounds.
        const DrawGroupBounds bounds = FetchGroupSprites(sprites, group, budget);
        ComposeDrawGroup(group, bounds, budget, "draw group " + std::to_string(index));
    }
    return decoded;
}

CDGRPChunk DecodeDGRPChunk(const std::string& fileName, const CIFFType& chunk) {
    FileSource source(fileName);
    return DecodeDGRPChunk(source, chunk);
}

/*
 * Checks that the counts and offsets in a chunk body fit the bytes the body has. ShapeBytes says
 * how much of the body the caller must read; ShapeDamage then hands those bytes to the check for
 * sprites, draw groups or string tables. Each check walks the entries with a ByteReader and stops
 * at the first that does not fit, returning a text about it, or nothing when all fit. What the
 * entries contain is not judged.
 */
#include "check/ChunkShape.h"

#include "iff/ByteReader.h"

#include <algorithm>

namespace {

// Sprite chunks: version, count, palette ID, then one 32-bit offset per sprite.
constexpr std::int64_t SpriteHeaderBytes = 12;

bool IsSpriteType(std::string_view type) {
    return type == "SPR#" || type == "SPR2";
}

// The count of a sprite chunk; SPR# is big-endian throughout when its first two bytes are 0.
bool BigEndianSprites(std::string_view type, std::span<const std::uint8_t> bytes) {
    return type == "SPR#" && bytes.size() >= 2 && bytes[0] == 0 && bytes[1] == 0;
}

std::uint32_t SpriteWord(ByteReader& reader, bool bigEndian) {
    return bigEndian ? reader.U32BE() : reader.U32LE();
}

std::string Plural(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::optional<std::string> SpriteDamage(std::string_view type, std::span<const std::uint8_t> bytes,
                                        std::int64_t bodySize) {
    // Tests the body's size and not the bytes given, since ShapeBytes asks for 0 bytes when the
    // head is this short.
    if (bodySize < SpriteHeaderBytes) {
        return "the body of " + Plural(static_cast<std::uint64_t>(bodySize), "byte", "bytes") +
               " is too short for the sprite count";
    }
    const bool bigEndian = BigEndianSprites(type, bytes);
    ByteReader reader(bytes);
    reader.Skip(4);
    const std::uint32_t count = SpriteWord(reader, bigEndian);
    reader.Skip(4);
    // SPR# frames start with 4 reserved bytes, a height and a width; SPR2 frames with 16 bytes.
    const std::int64_t frameHeader = type == "SPR#" ? 8 : 16;
    for (std::uint32_t index = 0; index < count; ++index) {
        // Asked before each offset, so a huge count ends where the bytes do. A 20-byte body
        // announcing 5 sprites has room for (20 - 12) / 4 = 2 offsets and is reported as holding 2
        // of 5.
        if (!reader.Has(4)) {
            return "the body holds offsets for " + std::to_string(index) + " of its " +
                   Plural(count, "sprite", "sprites");
        }
        const std::int64_t offset = SpriteWord(reader, bigEndian);
        // Compared with the whole body, because the bytes at hand may end with the offset table.
        // The 64-bit sum cannot wrap for a 32-bit offset. In a 100-byte SPR2 body a frame may
        // start at 84 (84 + 16 = 100) but not at 85.
        if (offset + frameHeader > bodySize) {
            return "sprite " + std::to_string(index) + " starts at byte " + std::to_string(offset) +
                   ", leaving no room for its header in the body of " +
                   Plural(static_cast<std::uint64_t>(bodySize), "byte", "bytes");
        }
    }
    return std::nullopt;
}

struct GroupLayout {
    bool WideCounts = false; // 32-bit counts and a 12-byte image header
    std::uint64_t EntryBytes = 12;
};

GroupLayout GroupLayoutOf(std::uint32_t version) {
    switch (version) {
    case 20001:
        return {false, 16};
    case 20003:
        return {true, 24};
    case 20004:
        return {true, 32};
    // Version 20000 and any value not listed get 16-bit counts and 12-byte entries.
    default:
        return {false, 12};
    }
}

std::optional<std::string> GroupDamage(std::uint32_t version, std::span<const std::uint8_t> bytes) {
    const GroupLayout layout = GroupLayoutOf(version);
    ByteReader reader(bytes);
    reader.Skip(2);
    const std::uint32_t count = layout.WideCounts ? reader.U32LE() : reader.U16LE();
    // Asked after the read: the count is used only once the reader has not run out.
    if (reader.Exhausted()) {
        return std::string("the body is too short for the image count");
    }
    for (std::uint32_t image = 0; image < count; ++image) {
        std::uint64_t sprites = 0;
        if (layout.WideCounts) {
            // The wide image header is 8 bytes and then a 32-bit sprite count; the narrow one is a
            // 16-bit count and then 2 bytes.
            reader.Skip(8);
            sprites = reader.U32LE();
        } else {
            sprites = reader.U16LE();
            reader.Skip(2);
        }
        // The product is 64-bit, so a 32-bit count times 32 cannot wrap and pass the test. Three
        // sprites of version 20004 need 96 bytes. Passing also means the Skip below stays inside
        // the body.
        if (reader.Exhausted() || sprites * layout.EntryBytes > reader.Remaining()) {
            return "image " + std::to_string(image) + " of " + std::to_string(count) +
                   " is cut short by the end of the body";
        }
        reader.Skip(static_cast<std::size_t>(sprites * layout.EntryBytes));
    }
    return std::nullopt;
}

// Moves past one NUL-ended text; false when the body ends first.
bool SkipText(ByteReader& reader) {
    reader.UntilNul();
    return !reader.Exhausted();
}

// Moves past one entry of a string table of this format; false when the body ends first.
bool SkipStringEntry(ByteReader& reader, std::uint32_t format) {
    switch (format) {
    case 0x0000: {
        // One length byte, then that many bytes of text: a length of 5 moves 6 bytes on.
        const std::uint8_t length = reader.U8();
        reader.Skip(length);
        return !reader.Exhausted();
    }
    case 0xFFFF:
        return SkipText(reader);
    case 0xFFFE:
        // The second text is tried only when the first one ended inside the body.
        return SkipText(reader) && SkipText(reader);
    default: // 0xFFFD: a language byte, the text and its comment
        reader.U8();
        return SkipText(reader) && SkipText(reader);
    }
}

std::optional<std::string> StringDamage(std::uint32_t format, std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    reader.Skip(2);
    const std::uint16_t count = reader.U16LE();
    if (reader.Exhausted()) {
        return std::string("the body is too short for the string count");
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        // The index of the entry that fails is also the number of whole entries before it, which
        // is what the message gives.
        if (!SkipStringEntry(reader, format)) {
            return "the body holds " + std::to_string(index) + " of the " +
                   Plural(count, "string", "strings") + " its count announces";
        }
    }
    return std::nullopt;
}

} // namespace

std::int64_t ShapeBytes(std::string_view type, std::span<const std::uint8_t> head,
                        std::int64_t bodySize) {
    if (IsSpriteType(type)) {
        if (head.size() < SpriteHeaderBytes) {
            return 0;
        }
        ByteReader reader(head);
        reader.Skip(4);
        const std::int64_t count = SpriteWord(reader, BigEndianSprites(type, head));
        // Ten sprites need 12 + 4 * 10 = 52 bytes. The minimum keeps a count too large for the
        // body from asking for more than there is; SpriteDamage then finds the missing offsets.
        return std::min(bodySize, SpriteHeaderBytes + 4 * count);
    }
    if (type == "DGRP" || IsStringTableType(type)) {
        return bodySize;
    }
    return 0;
}

std::optional<std::string> ShapeDamage(std::string_view type, const ChunkVersion& version,
                                       std::span<const std::uint8_t> bytes, std::int64_t bodySize) {
    if (IsSpriteType(type)) {
        return SpriteDamage(type, bytes, bodySize);
    }
    if (type == "DGRP") {
        // The version picks the layout that is walked, so it must be the one read from this same
        // body.
        return GroupDamage(version.Value, bytes);
    }
    if (IsStringTableType(type)) {
        return StringDamage(version.Value, bytes);
    }
    return std::nullopt;
}

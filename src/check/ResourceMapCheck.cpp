/*
 * Compares the resource map stored in a file with the chunks a walk of the same file found.
 * ReadEntries decodes the map body into offset, type and ID, or gives up when the body ends too
 * early. ResourceMapDisagreement then compares both ways, map entries against chunks by offset and
 * chunks against the offsets the map lists, and puts the counts and the first case of each kind
 * into one sentence.
 */
#include "check/ResourceMapCheck.h"

#include "iff/ByteReader.h"
#include "iff/Windows1252.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The type and ID a map entry gives for an offset.
struct MapEntry {
    std::string Type;
    std::uint32_t Id = 0;
    std::uint32_t Offset = 0;
};

// Moves past an entry's name: after a count byte in version 1, else NUL-ended and padded to
// an even length with its NUL.
void SkipName(ByteReader& reader, std::uint32_t version) {
    if (version == 1) {
        reader.Skip(reader.U8());
        return;
    }
    const std::size_t start = reader.Position();
    reader.UntilNul();
    // The count includes the NUL: "AB" takes 3 bytes and is followed by one pad byte, "ABC" takes
    // 4 and has none.
    if ((reader.Position() - start) % 2 != 0) {
        reader.Skip(1);
    }
}

// The entries, or nothing when the body ends inside one.
std::optional<std::vector<MapEntry>> ReadEntries(std::span<const std::uint8_t> body,
                                                 std::uint32_t version) {
    ByteReader reader(body);
    reader.Skip(16);
    const std::uint32_t types = reader.U32LE();
    std::vector<MapEntry> entries;
    // The counts come from the file, so both loops also stop once the reader runs out; a huge
    // count cannot keep them going past the body.
    for (std::uint32_t type = 0; type < types && !reader.Exhausted(); ++type) {
        const auto code = reader.Bytes(4);
        // The map stores the type code backwards: the bytes "pmsr" become "rsmp", which can be
        // compared with a chunk's type.
        const std::string name(code.rbegin(), code.rend());
        const std::uint32_t count = reader.U32LE();
        for (std::uint32_t i = 0; i < count && !reader.Exhausted(); ++i) {
            MapEntry& entry = entries.emplace_back();
            entry.Type = name;
            entry.Offset = reader.U32LE();
            // The ID is four bytes wide in version 1 and two in version 0, so the wrong version
            // would shift everything read after it.
            entry.Id = version == 1 ? reader.U32LE() : reader.U16LE();
            reader.Skip(2);
            SkipName(reader, version);
        }
    }
    if (reader.Exhausted()) {
        return std::nullopt;
    }
    return entries;
}

std::string Named(const std::string& type, std::int64_t id) {
    return Windows1252ToUtf8(type) + " " + std::to_string(id);
}

} // namespace

std::optional<std::string> ResourceMapDisagreement(std::span<const std::uint8_t> body,
                                                   std::uint32_t version,
                                                   const std::vector<WalkedChunk>& chunks) {
    const auto entries = ReadEntries(body, version);
    if (!entries) {
        return std::string("the resource map is cut short by the end of its body");
    }
    std::unordered_map<std::int64_t, const WalkedChunk*> byOffset;
    for (const WalkedChunk& chunk : chunks) {
        // emplace keeps the chunk already there if an offset comes twice.
        byOffset.emplace(chunk.Offset, &chunk);
    }
    std::size_t wrong = 0;
    std::string firstWrong;
    std::unordered_set<std::int64_t> listed;
    for (const MapEntry& entry : *entries) {
        listed.insert(entry.Offset);
        const auto found = byOffset.find(entry.Offset);
        const bool agrees = found != byOffset.end() && found->second->Type == entry.Type &&
                            static_cast<std::uint32_t>(found->second->Id) == entry.Id;
        // The count rises for each entry that disagrees, but the old value is 0 just once, so the
        // text keeps the first.
        if (!agrees && wrong++ == 0) {
            firstWrong = Named(entry.Type, entry.Id) + " at byte " + std::to_string(entry.Offset);
        }
    }
    std::size_t unlisted = 0;
    std::string firstUnlisted;
    for (const WalkedChunk& chunk : chunks) {
        // The order of the tests matters: the count rises only after a chunk has proved to be
        // neither the map itself nor listed.
        if (chunk.Type != "rsmp" && !listed.contains(chunk.Offset) && unlisted++ == 0) {
            firstUnlisted = Named(chunk.Type, chunk.Id);
        }
    }
    if (wrong == 0 && unlisted == 0) {
        return std::nullopt;
    }
    std::string text = "the resource map disagrees with the chunks:";
    if (wrong != 0) {
        text += " " + std::to_string(wrong) + " of its " + std::to_string(entries->size()) +
                " entries name no such chunk at their offset (the first: " + firstWrong + ")";
    }
    if (unlisted != 0) {
        text += std::string(wrong != 0 ? ";" : "") + " " + std::to_string(unlisted) +
                (unlisted == 1 ? " chunk is" : " chunks are") +
                " not in it (the first: " + firstUnlisted + ")";
    }
    return text;
}

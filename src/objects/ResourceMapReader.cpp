/*
 * Lists a resource map as rows and checks its entries against the chunks found in the file. The
 * header is read first, then the types in turn, and within a type its chunks. All of these reads
 * advance one shared FieldView, so they must stay in stored order. An entry is read whole, then
 * looked up by its offset, then shown; one that cannot be read ends its type without a row.
 */
#include "objects/ResourceMapReader.h"

#include "iff/ChunkType.h"
#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <optional>

namespace {

// One chunk as the map lists it.
struct MapEntry {
    // Already turned into reading order, so that it compares directly with a chunk's type.
    std::string Type;
    std::uint32_t Offset = 0;
    // Wide enough for both layouts, the 16-bit ID and the 32-bit one.
    std::uint32_t Id = 0;
    std::uint16_t Flags = 0;
    std::string Name{};
};

std::optional<std::string> ReadName(FieldView& view, std::uint32_t version,
                                    const std::string& field) {
    if (version == 1) {
        // A missing count byte skips the second read, so an empty count is never dereferenced.
        const auto count = view.U8(field);
        const auto name = count ? view.Take(*count, field) : std::nullopt;
        return name ? std::optional<std::string>(std::in_place, name->begin(), name->end())
                    : std::nullopt;
    }
    // Kept to measure what the name used: "abc" and its zero byte take 4 bytes and need no
    // padding, "ab" takes 3 and one more byte is consumed.
    const std::size_t start = view.Position();
    auto name = view.Text(field);
    // A name that takes an odd number of bytes with its zero byte has one padding byte.
    if (name && (view.Position() - start) % 2 != 0 && !view.Take(1, field + "'s padding")) {
        return std::nullopt;
    }
    return name;
}

std::optional<MapEntry> ReadEntry(FieldView& view, const std::string& type, std::uint32_t version,
                                  const std::string& field) {
    MapEntry entry{.Type = type};
    const auto offset = view.U32(field);
    std::optional<std::uint32_t> id;
    if (version == 1) {
        id = view.U32(field);
    } else {
        id = view.U16(field);
    }
    const auto flags = view.U16(field);
    auto name = ReadName(view, version, field);
    // The four reads are tested together, so the caller gets a complete entry or none.
    if (!offset || !id || !flags || !name) {
        return std::nullopt;
    }
    entry.Offset = *offset;
    entry.Id = *id;
    entry.Flags = *flags;
    entry.Name = std::move(*name);
    return entry;
}

// Whether the chunk table agrees with the map entry, and the chunk it names.
std::pair<std::string, std::optional<ChunkLink>> Compare(const MapEntry& entry,
                                                         const ChunksByOffset& chunks) {
    const auto found = chunks.find(entry.Offset);
    if (found == chunks.end()) {
        return {"no chunk starts at this offset", std::nullopt};
    }
    const CIFFType& chunk = *found->second;
    // Built before the comparison, so that a row which disagrees still links to the chunk that
    // really starts at the offset.
    const ChunkLink link{.Type = UpperCaseType(chunk.Type), .Id = chunk.ResourceId};
    // The map's ID is compared as a signed number, as chunk IDs can be negative: a stored
    // 0xFFFFFFFF equals a chunk ID of -1.
    if (chunk.Type == entry.Type && chunk.ResourceId == static_cast<std::int32_t>(entry.Id) &&
        chunk.Label == entry.Name) {
        return {"matches the chunk table", link};
    }
    return {"the chunk table has " + chunk.Type + " " + Decimal(chunk.ResourceId) + " '" +
                chunk.Label + "' at this offset",
            link};
}

void ReadType(FieldView& view, std::span<const std::uint8_t> body, std::uint32_t version,
              const ChunksByOffset& chunks, std::uint32_t typeIndex) {
    const std::string typeField = "type " + Decimal(typeIndex);
    const auto stored = view.Take(4, typeField);
    const auto count = view.U32(typeField + "'s chunk count");
    if (!stored || !count) {
        return;
    }
    // Copied back to front: the stored bytes "VAHB" give "BHAV".
    const std::string type(stored->rbegin(), stored->rend());
    view.Add({.Field = typeField,
              .Value = type,
              .Meaning = Decimal(*count) + (*count == 1 ? " chunk" : " chunks")});
    // The count comes from the file and can exceed what the body holds, so the view is asked
    // before each entry.
    for (std::uint32_t i = 0; i < *count && view.More(); ++i) {
        const std::string field = type + " chunk " + Decimal(i);
        const std::size_t start = view.Position();
        const auto entry = ReadEntry(view, type, version, field);
        if (!entry) {
            return;
        }
        auto [meaning, link] = Compare(*entry, chunks);
        // The entry's raw bytes, padding included, found by the view's positions before and after
        // the reading; this works because the view was made over this same body.
        const auto entryBytes = body.subspan(start, view.Position() - start);
        view.Add({.Field = field,
                  .Value = "ID " + Decimal(entry->Id) + ", offset " + Hex(entry->Offset, 8) +
                           ", flags " + Hex(entry->Flags, 4) + ", name '" + entry->Name + "' [" +
                           HexBytes(entryBytes) + "]",
                  .Meaning = std::move(meaning),
                  .Unverified = true,
                  .Link = std::move(link)});
    }
}

} // namespace

FieldRows ReadResourceMap(std::span<const std::uint8_t> body, const ChunksByOffset& chunks) {
    FieldView view(body);
    const auto version = ReadTagAndVersion(view, "pamr");
    if (!version || !view.AddNumber("map size", Reading::Unsigned)) {
        return view.Finish();
    }
    const auto types = view.U32("the type count");
    if (!types) {
        return view.Finish();
    }
    view.Add({.Field = "types", .Value = Decimal(*types)});
    // The type count is shown for any version, but the entries are read for versions 0 and 1 only.
    if (*version > 1) {
        view.Add({.Field = "map entries",
                  .Value = "not read",
                  .Meaning = "no entry layout is known for version " + Decimal(*version)});
        return view.Finish();
    }
    for (std::uint32_t i = 0; i < *types && view.More(); ++i) {
        ReadType(view, body, *version, chunks, i);
    }
    return view.Finish();
}

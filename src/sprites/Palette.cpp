/*
 * Finds a usable PALT chunk among candidate IDs and turns its body into a colour table.
 * LoadPalette chains the two halves, ResolvePalette for the search and ReadPaletteTable for the
 * bytes, and returns nothing only when the search does; a short body is no failure.
 */
#include "sprites/Palette.h"

#include "iff/ByteReader.h"
#include "iff/ChunkType.h"
#include "iff/FileChunkSource.h"

namespace {

constexpr std::size_t PaletteHeaderSize = 16;
constexpr std::int64_t MaxChunkId = 65535;

} // namespace

PaletteTable ReadPaletteTable(const CIFFType& chunk) {
    PaletteTable table{};
    ByteReader reader(chunk.Body());
    reader.Skip(PaletteHeaderSize);
    for (TColor& entry : table) {
        // Only whole triples are taken: a body of 16 + 7 bytes fills two entries and leaves the
        // last byte unread.
        if (!reader.Has(3)) {
            break; // the rest stays black
        }
        const std::uint8_t red = reader.U8();
        const std::uint8_t green = reader.U8();
        const std::uint8_t blue = reader.U8();
        entry = RGB(red, green, blue);
    }
    return table;
}

std::optional<PaletteChoice> ResolvePalette(ChunkSource& source,
                                            std::span<const std::int64_t> candidates) {
    for (const std::int64_t candidate : candidates) {
        // The range check must come before the narrowing cast, which would turn 4294967297 into ID
        // 1.
        if (candidate < 0 || candidate > MaxChunkId) {
            continue;
        }
        const auto id = static_cast<std::int32_t>(candidate);
        CIFFType found = source.Find("PALT", id);
        // What Find returns is judged by its type, so a miss moves on to the next candidate.
        if (HasChunkType(found, "PALT")) {
            return PaletteChoice{id, std::move(found)};
        }
    }
    return std::nullopt;
}

std::optional<PaletteChoice> ResolvePalette(const std::string& fileName,
                                            std::span<const std::int64_t> candidates) {
    FileSource source(fileName);
    return ResolvePalette(source, candidates);
}

std::optional<ResolvedPalette> LoadPalette(ChunkSource& source,
                                           std::span<const std::int64_t> candidates) {
    const auto choice = ResolvePalette(source, candidates);
    if (!choice) {
        return std::nullopt;
    }
    return ResolvedPalette{choice->Id, ReadPaletteTable(choice->Chunk)};
}

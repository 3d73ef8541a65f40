/*
 * Sorts routine numbers into kinds by range and pairs them with the BHAV chunks of the file,
 * giving a row its text and its link. The label map built from the chunk table serves both, and
 * numbers below 256 bypass it, so a BHAV with such an ID is not shown for a primitive.
 */
#include "objects/Routines.h"

#include "iff/ChunkType.h"
#include "objects/FieldText.h"

RoutineLabels RoutineLabelsOf(const std::vector<CIFFType>& table) {
    RoutineLabels labels;
    for (const CIFFType& chunk : table) {
        if (HasChunkType(chunk, "BHAV") && chunk.ResourceId >= 0 && chunk.ResourceId <= 0xFFFF) {
            // emplace leaves an existing key alone, which is what lets the first chunk of a
            // repeated ID win.
            labels.emplace(static_cast<std::uint16_t>(chunk.ResourceId), chunk.Label);
        }
    }
    return labels;
}

std::string RoutineKind(std::uint16_t id) {
    if (id < 256) {
        return "primitive";
    }
    if (id < 4096) {
        return "global";
    }
    if (id < 8192) {
        return "private";
    }
    return "semi-global";
}

std::string RoutineMeaning(std::uint16_t id, const RoutineLabels& labels) {
    const auto label = labels.find(id);
    if (id < 256 || label == labels.end()) {
        return RoutineKind(id);
    }
    return RoutineKind(id) + " '" + label->second + "'";
}

std::optional<ChunkLink> RoutineLink(std::uint16_t id, const RoutineLabels& labels) {
    if (id < 256 || !labels.contains(id)) {
        return std::nullopt;
    }
    return ChunkLink{.Type = "BHAV", .Id = id};
}

FieldRow RoutineRow(std::string field, std::uint16_t id, const RoutineLabels& labels) {
    // Caught here because RoutineKind would call 0 a primitive.
    if (id == 0) {
        return {.Field = std::move(field), .Value = Hex(id, 4), .Meaning = "none"};
    }
    return {.Field = std::move(field),
            .Value = Hex(id, 4),
            .Meaning = RoutineMeaning(id, labels),
            .Link = RoutineLink(id, labels)};
}

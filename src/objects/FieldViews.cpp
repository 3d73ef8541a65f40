#include "objects/FieldViews.h"

#include "iff/ChunkType.h"
#include "objects/BconReader.h"
#include "objects/BhavReader.h"
#include "objects/LabelReaders.h"
#include "objects/ObjdReader.h"
#include "objects/ObjfReader.h"
#include "objects/ReferenceReaders.h"
#include "objects/ResourceMapReader.h"
#include "objects/SlotReader.h"
#include "objects/TtabReader.h"
#include "tables/StringTable.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The string table that names the slots of a SLOT chunk.
constexpr std::int32_t SlotNamesId = 257;

const CIFFType* FindInTable(const std::vector<CIFFType>& table, std::string_view upperType,
                            std::int32_t id) {
    for (const CIFFType& chunk : table) {
        if (HasChunkType(chunk, upperType) && chunk.ResourceId == id) {
            return &chunk;
        }
    }
    return nullptr;
}

std::vector<std::string> ConstantLabels(const CIFFType& chunk, const std::vector<CIFFType>& table) {
    const CIFFType* labels = FindInTable(table, "TRCN", chunk.ResourceId);
    return labels != nullptr ? ReadTrcnLabels(labels->Body()) : std::vector<std::string>();
}

std::vector<std::string> SlotNames(const std::vector<CIFFType>& table) {
    std::vector<std::string> names;
    if (const CIFFType* strings = FindInTable(table, "STR#", SlotNamesId)) {
        for (StringTableEntry& entry : ReadStringTable(*strings)) {
            names.push_back(std::move(entry.Text));
        }
    }
    return names;
}

using ViewReader = FieldRows (*)(const CIFFType& chunk, const std::vector<CIFFType>& table);

struct FieldViewKind {
    std::string_view UpperType;
    ViewReader Read;
};

const std::array<FieldViewKind, 11> Kinds = {{
    {"OBJD", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadObjd(c.Body(), RoutineLabelsOf(t)); }},
    {"OBJF", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadObjf(c.Body(), RoutineLabelsOf(t)); }},
    {"BHAV", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadBhav(c.Body(), RoutineLabelsOf(t)); }},
    {"TTAB", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadTtab(c.Body(), RoutineLabelsOf(t)); }},
    {"SLOT", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadSlot(c.Body(), SlotNames(t)); }},
    {"BCON",
     [](const CIFFType& c, const std::vector<CIFFType>& t) {
         return ReadBcon(c.Body(), ConstantLabels(c, t));
     }},
    {"TRCN", [](const CIFFType& c, const std::vector<CIFFType>&) { return ReadTrcn(c.Body()); }},
    {"TPRP", [](const CIFFType& c, const std::vector<CIFFType>&) { return ReadTprp(c.Body()); }},
    {"GLOB", [](const CIFFType& c, const std::vector<CIFFType>&) { return ReadGlob(c.Body()); }},
    {"FWAV", [](const CIFFType& c, const std::vector<CIFFType>&) { return ReadFwav(c.Body()); }},
    {"RSMP", [](const CIFFType& c,
                const std::vector<CIFFType>& t) { return ReadResourceMap(c.Body(), t); }},
}};

const FieldViewKind* KindOf(const CIFFType& chunk) {
    for (const FieldViewKind& kind : Kinds) {
        if (HasChunkType(chunk, kind.UpperType)) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

bool HasFieldView(const CIFFType& chunk) {
    return KindOf(chunk) != nullptr;
}

FieldRows ReadFieldView(const CIFFType& chunk, const std::vector<CIFFType>& table) {
    const FieldViewKind* kind = KindOf(chunk);
    return kind != nullptr ? kind->Read(chunk, table) : FieldRows();
}

/*
 * Picks the reader for a chunk by its type and gives it what it needs from the rest of the file.
 * The `Kinds` table drives the test for a view, the list of types and the reading, so the three
 * agree. Names and labels are fetched through the chunk source at each read, while routine labels
 * and offsets come from the shared context, which builds them once. FindLinkedChunk goes the other
 * way, from a row's link back to a place in the table.
 */
#include "objects/FieldViews.h"

#include "iff/ChunkType.h"
#include "objects/BconReader.h"
#include "objects/BhavReader.h"
#include "objects/HouseReaders.h"
#include "objects/LabelReaders.h"
#include "objects/NameMapReaders.h"
#include "objects/ObjdReader.h"
#include "objects/ObjfReader.h"
#include "objects/ObjtReader.h"
#include "objects/PackedReaders.h"
#include "objects/ReferenceReaders.h"
#include "objects/ResourceMapReader.h"
#include "objects/SlotReader.h"
#include "objects/TtabReader.h"
#include "tables/StringTable.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// The string table that names the slots of a SLOT chunk.
constexpr std::int32_t SlotNamesId = 257;

// The two chunks are paired by ID alone: the constants of BCON 4097 take their labels from TRCN
// 4097.
std::vector<std::string> ConstantLabels(ChunkSource& source, const CIFFType& chunk) {
    const CIFFType labels = source.Find("TRCN", chunk.ResourceId);
    return ReadTrcnLabels(labels.Body());
}

// The order of the table is kept, so a name's index is that of its entry.
std::vector<std::string> StringsOf(const CIFFType& table) {
    std::vector<std::string> names;
    for (StringTableEntry& entry : ReadStringTable(table)) {
        names.push_back(std::move(entry.Text));
    }
    return names;
}

// The ID is fixed, so every SLOT chunk of a file gets the same names, whatever its own ID.
std::vector<std::string> SlotNames(ChunkSource& source) {
    return StringsOf(source.Find("STR#", SlotNamesId));
}

// The names of a TTAB's interactions: the TTAs chunk with its ID.
std::vector<std::string> InteractionNames(ChunkSource& source, const CIFFType& chunk) {
    return StringsOf(source.Find("TTAs", chunk.ResourceId));
}

using Context = FieldViewContext;
using ViewReader = FieldRows (*)(ChunkSource& source, const CIFFType& chunk, const Context& file);

// `Read` is a plain function pointer, so the lambdas in the table can't capture; what they need
// comes in as arguments.
struct FieldViewKind {
    std::string_view UpperType;
    ViewReader Read;
};

// The lambdas give readers with different parameters one signature. Only the entries that call
// Routines or Offsets cause those parts of the context to be built: opening a GLOB builds neither,
// the first BHAV builds the labels and the first RSMP the offset map. A new type needs just a row
// here to be recognised, listed and read.
const FieldViewKind Kinds[] = {
    {"OBJD", [](ChunkSource&, const CIFFType& c,
                const Context& f) { return ReadObjd(c.Body(), f.Routines()); }},
    {"OBJF", [](ChunkSource&, const CIFFType& c,
                const Context& f) { return ReadObjf(c.Body(), f.Routines()); }},
    {"BHAV", [](ChunkSource&, const CIFFType& c,
                const Context& f) { return ReadBhav(c.Body(), f.Routines()); }},
    {"TTAB",
     [](ChunkSource& s, const CIFFType& c, const Context& f) {
         return ReadTtab(c.Body(), f.Routines(), InteractionNames(s, c));
     }},
    {"SLOT", [](ChunkSource& s, const CIFFType& c,
                const Context&) { return ReadSlot(c.Body(), SlotNames(s)); }},
    {"BCON", [](ChunkSource& s, const CIFFType& c,
                const Context&) { return ReadBcon(c.Body(), ConstantLabels(s, c)); }},
    {"TRCN", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadTrcn(c.Body()); }},
    {"TPRP", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadTprp(c.Body()); }},
    {"GLOB", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadGlob(c.Body()); }},
    {"FWAV", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadFwav(c.Body()); }},
    {"FCNS", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadFcns(c.Body()); }},
    {"OBJT", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadObjt(c.Body()); }},
    {"WALM", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadWalm(c.Body()); }},
    {"FLRM", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadFlrm(c.Body()); }},
    {"HOUS", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadHous(c.Body()); }},
    {"FAMI", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadFami(c.Body()); }},
    {"SIMI", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadSimi(c.Body()); }},
    {"THMB", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadThmb(c.Body()); }},
    {"TATT", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadTatt(c.Body()); }},
    {"CARR", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadCarr(c.Body()); }},
    {"TREE", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadTree(c.Body()); }},
    {"TMPL", [](ChunkSource&, const CIFFType& c, const Context&) { return ReadTmpl(c.Body()); }},
    {"RSMP", [](ChunkSource&, const CIFFType& c,
                const Context& f) { return ReadResourceMap(c.Body(), f.Offsets()); }},
};

// The result points into the constant table, so it stays valid for the whole run; null means the
// type has no field view.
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

FieldRows ReadFieldView(ChunkSource& source, const CIFFType& chunk, const FieldViewContext& file) {
    const FieldViewKind* kind = KindOf(chunk);
    // A type without a reader gives an empty list, so callers needn't ask HasFieldView first.
    return kind != nullptr ? kind->Read(source, chunk, file) : FieldRows();
}

// The views refer to string literals and outlive the returned vector. They come in table order.
std::vector<std::string_view> FieldViewTypes() {
    std::vector<std::string_view> types;
    types.reserve(std::size(Kinds));
    for (const FieldViewKind& kind : Kinds) {
        types.push_back(kind.UpperType);
    }
    return types;
}

// Searches from the front, so when several chunks fit the link the one with the lowest index wins.
std::optional<std::size_t> FindLinkedChunk(const std::vector<CIFFType>& table,
                                           const ChunkLink& link) {
    const auto linked = [&link](const CIFFType& chunk) {
        // The type is tested first for both sorts of link, so a GUID is read only from bodies of
        // the link's type. A GUID link must therefore carry the type "OBJD", as GuidRow sets it.
        if (!HasChunkType(chunk, link.Type)) {
            return false;
        }
        // With a GUID set, `Id` plays no part: its default 0 neither helps nor prevents a match.
        return link.Guid ? ReadObjdGuid(chunk.Body()) == link.Guid : chunk.ResourceId == link.Id;
    };
    const auto found = std::find_if(table.begin(), table.end(), linked);
    if (found == table.end()) {
        return std::nullopt;
    }
    // The distance from the start of the table is the index, which is what callers get instead of
    // a pointer.
    return static_cast<std::size_t>(found - table.begin());
}

/*
 * Makes inputs for a harness that reads many kinds of object chunk through one entry point. Seed()
 * puts the byte that selects the type in front of a chunk body, and the testkit writers make
 * nearly all the bodies. Beside sound bodies, the set has cut ones, several format versions of the
 * same content, and bodies whose count does not match what follows.
 */
#include "Seeds.h"

#include "fuzz/ObjectTypes.h"
#include "testkit/HouseWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"

using testkit::Bytes;

namespace {

// The harness input: the byte that picks the type, then the body.
std::pair<std::string, Bytes> Seed(std::string name, std::string_view type, const Bytes& body) {
    // The braces make a vector of one element holding the type byte. Parentheses would take that
    // byte as a length and give that many zeros.
    Bytes input{fuzz::ObjectTypeByte(type)};
    input.insert(input.end(), body.begin(), body.end());
    return {std::move(name), std::move(input)};
}

// Removes bytes from the end. Asking for more than there is gives an empty body: without the test,
// 2 - 3 would wrap round to a huge unsigned size.
Bytes Cut(Bytes body, std::size_t removed) {
    body.resize(body.size() > removed ? body.size() - removed : 0);
    return body;
}

Bytes Definition() {
    namespace Field = testkit::ObjdField;
    Bytes body = testkit::ObjdBody(
        100, {{Field::BaseGraphic, 100}, {Field::MainRoutine, 4096}, {Field::Slots, 128}});
    // The GUID is written into the finished body, so this has to follow ObjdBody.
    testkit::PutObjdGuid(body, 0x12345678);
    return body;
}

// One interaction with values and one left at its defaults. The content is the same for every
// version, so the TTAB seeds made here differ only by the version asked for.
Bytes Interactions(std::uint16_t version) {
    return testkit::TtabBody(version,
                             {{.Action = 4096, .Guard = 8192, .Motives = {{1, 2, 3}}}, {}});
}

} // namespace

SeedSet ObjectSeeds() {
    using namespace testkit;
    // Shared by "bhav" and "bhav-cut". Cut() takes its body by value, so shortening the second
    // leaves this one whole.
    const Bytes routine = BhavBody({{.Opcode = 2, .True = 1}, {.Opcode = 4096}, {.Opcode = 8192}});
    // The type lists a single chunk, but the count passed with it is 0xFFFFFFFF.
    Bytes lyingMap = ResourceMap({{"STR#", {{64, 300, 0, "odd"}}, 0xFFFFFFFFU}}, 1);
    // The lying counts follow the width each writer is given: 0xFFFFFFFF for OBJf, 0xFFFF for BHAV
    // and 255 for BCON, each with one real item behind it. "ttab-10" passes 3 with no interactions
    // and four loose bytes. In the bodies of CARR, TREE, WALm and FLRm the type's letters stand in
    // reverse, as in "mLAW", so a new seed of these kinds needs them that way round.
    return {
        Seed("objd", "OBJD", Definition()),
        Seed("objd-odd", "OBJD", Cut(Definition(), 1)),
        Seed("objf", "OBJf", ObjfBody({{0, 4096}, {8192, 300}})),
        Seed("objf-lying-count", "OBJf", ObjfBody({{0, 4096}}, 0xFFFFFFFFU)),
        Seed("bhav", "BHAV", routine),
        Seed("bhav-cut", "BHAV", Cut(routine, 5)),
        Seed("bhav-lying-count", "BHAV", BhavBody({{.Opcode = 2}}, {}, 0xFFFF)),
        Seed("ttab-8", "TTAB", Interactions(8)),
        Seed("ttab-5", "TTAB", Interactions(5)),
        Seed("ttab-10", "TTAB", TtabBody(10, {}, 3, Bytes{1, 2, 3, 4})),
        Seed("slot-4", "SLOT", SlotBody(4, {{.Type = 3, .X = 1.5F, .Flags = 0x11}, {}})),
        Seed("slot-10", "SLOT", SlotBody(10, {{.Flags = 0xFF}})),
        Seed("slot-lying-count", "SLOT", SlotBody(6, {{}}, 0xFFFFFFFFU)),
        Seed("bcon", "BCON", BconBody({1, -2, 300}, 0x80)),
        Seed("bcon-lying-count", "BCON", BconBody({1}, 0, 255)),
        Seed("trcn", "TRCN",
             TrcnBody(1, {{.Label = "one"}, {.Label = "", .Comment = "c"}, {.Label = "three"}})),
        Seed("trcn-lying-count", "TRCN", TrcnBody({"one"}, 0xFFFFFFFFU)),
        Seed("tprp", "TPRP", TprpBody({"p0", "p1"}, {"l0"})),
        Seed("glob-count-byte", "GLOB", GlobBody("Globals", GlobForm::CountByte)),
        Seed("glob-bare", "GLOB", GlobBody("Globals", GlobForm::Bare)),
        Seed("fwav", "FWAV", FwavBody("creak")),
        Seed("rsmp-0", "rsmp",
             ResourceMap({{"STR#", {{64, 300, 0x10, "odd"}, {140, 4096, 0, ""}}}}, 0)),
        Seed("rsmp-1", "rsmp", ResourceMap({{"BHAV", {{64, 4096, 0x10, "Init"}}}}, 1)),
        Seed("rsmp-lying-count", "rsmp", lyingMap),
        Seed("objt-3", "objt", ObjtBody(3, {{.Guid = 0x12345678, .Name = "chair"}, {.Guid = 2}})),
        Seed("objt-cut", "objt", Cut(ObjtBody(2, {{.Guid = 1, .Name = "lamp"}}), 3)),
        Seed("ttab-9-encoded", "TTAB", Interactions(9)),
        Seed("ttab-10-encoded", "TTAB", Interactions(10)),
        Seed("ttab-4", "TTAB", Interactions(4)),
        Seed("bhav-8003", "BHAV", BhavBody({{.Opcode = 2}}, {.Signature = 0x8003})),
        Seed("bhav-8000", "BHAV", BhavBody({{.Opcode = 2}}, {.Signature = 0x8000})),
        Seed("trcn-0", "TRCN", TrcnBody(0, {{.Label = "a", .Comment = "bc"}, {}})),
        Seed("tprp-4", "TPRP", TprpBody({"p0"}, {"l0", "l1"}, 4)),
        Seed("fcns-1", "FCNS", FcnsBody(1, {{"speed", 1.5F, "fast"}})),
        Seed("fcns-2", "FCNS", FcnsBody(2, {{"speed", 1.5F, "fast"}, {}})),
        Seed("hous", "HOUS", HousBody(2, 0x1234, "roof")),
        Seed("fami", "FAMI", FamiBody({1, 2, 3, 4, 5, 6}, {7, 8})),
        Seed("simi", "SIMI", SimiBody(0x40, {1, 2, 3})),
        Seed("thmb", "THMB", Bytes(20, 1)),
        Seed("tatt", "TATT", TattBody({{0x11, {5, -6}}, {0x22, {}}})),
        Seed("carr", "CARR",
             Bytes{0, 0, 0, 0, 1, 0, 0, 0, 'R', 'R', 'A', 'C', 1, 'D', 'o', 'c', 0}),
        Seed("tree", "TREE", Bytes{0, 0, 0, 0, 1, 0, 0, 0, 'E', 'E', 'R', 'T', 2, 0, 0, 0, 9, 9}),
        Seed("tmpl", "TMPL", TmplBody({{"count", "DLNG"}, {"name", "CSTR"}})),
        Seed("walm", "WALm", NameMapBody("mLAW", {{1, "brick"}, {2, "wood"}})),
        Seed("flrm-lying-count", "FLRm", NameMapBody("mRLF", {{1, "tile"}}, 0xFFFFFFFFU)),
    };
}

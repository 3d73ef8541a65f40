/*
 * Gives the descriptive name for a primitive's opcode from a table indexed by the opcode itself,
 * so an entry's position is its meaning: inserting or dropping a line would rename the primitives
 * after it.
 */
#include "objects/Primitives.h"

#include <array>

namespace {

// By opcode; an empty name is a number no description names.
constexpr std::array<std::string_view, 51> Names = {
    "sleep",
    "generic sim call",
    "expression",
    "find best interaction",
    "grab",
    "drop",
    "change suit or accessory",
    "refresh",
    "random number",
    "burn",
    "tutorial",
    "get distance to",
    "get direction to",
    "push interaction",
    "find best object for function",
    "breakpoint",
    "find location for",
    "idle for input",
    "remove object instance",
    "make new character",
    "run functional tree",
    "show string",
    "look towards",
    "play sound event",
    "old relationship",
    "alter budget",
    "relationship",
    "go to relative position",
    "run tree by name",
    "set motive change",
    "gosub found action",
    "set to next",
    "test object type",
    "find 5 worst motives",
    "UI effect",
    "special effect",
    "dialog",
    "test sim interacting with",
    "",
    "",
    "",
    "set balloon or headline",
    "create new object instance",
    "drop onto",
    "animate sim",
    "go to routing slot",
    "snap",
    "reach",
    "stop all sounds",
    "notify the stack object out of idle",
    "add or change the action string",
};

} // namespace

std::optional<std::string_view> PrimitiveName(std::uint16_t opcode) {
    // The size test has to come first, as it guards the index. The table holds 51 entries, so 50
    // is the last opcode with a name and 51 gives nothing; the blank entries 38 to 40 give nothing
    // as well.
    if (opcode >= Names.size() || Names[opcode].empty()) {
        return std::nullopt;
    }
    return Names[opcode];
}

/*
 * Turns the body of a routine into rows: the signature, the header, then the instructions.
 * ReadBhav maps the signature to a layout, ReadHeader reads the fields of that layout and returns
 * the instruction count, and AddInstruction splits up one 12-byte block. They all take bytes from
 * the same FieldView, so the order of the calls is the order of the bytes in the body. An unknown
 * signature or a header cut short means that no instructions are read.
 */
#include "objects/BhavReader.h"

#include "objects/FieldText.h"
#include "objects/Primitives.h"

#include <optional>

namespace {

// The opcode takes 2 bytes, the two targets one each and the operands 8, which makes 12.
constexpr std::size_t InstructionSize = 12;
constexpr std::size_t OperandCount = 8;

enum class Layout { Early, Settled, Online };

// The position and width of the instruction count depend on the layout, so nothing can be read
// past a signature that has none.
std::optional<Layout> LayoutOf(std::uint16_t signature) {
    switch (signature) {
    case 0x8000:
    case 0x8001:
        return Layout::Early;
    case 0x8002:
        return Layout::Settled;
    case 0x8003:
        return Layout::Online;
    default:
        return std::nullopt;
    }
}

// The three fixed targets are tested first, so they keep their meaning however many instructions
// there are. Numbers start at 0: with 5 instructions, target 4 is the last and target 5 is marked
// as missing.
std::string TargetText(std::uint8_t target, std::uint32_t instructions) {
    switch (target) {
    case 253:
        return "error";
    case 254:
        return "true";
    case 255:
        return "false";
    default:
        break;
    }
    const std::string number = Decimal(target);
    return target < instructions ? number : number + " (no such instruction)";
}

std::string OpcodeMeaning(std::uint16_t opcode, const RoutineLabels& routines) {
    if (opcode >= 256) {
        return "call: " + RoutineMeaning(opcode, routines);
    }
    const auto name = PrimitiveName(opcode);
    return "primitive " + Decimal(opcode) + (name ? " '" + std::string(*name) + "'" : "");
}

// `bytes` must hold a whole instruction, as nothing is checked here. `instructions` is the count
// the header states, so a target below it is not marked even if the body ends before that
// instruction.
void AddInstruction(FieldView& view, std::uint32_t index, std::span<const std::uint8_t> bytes,
                    std::uint32_t instructions, const RoutineLabels& routines) {
    const std::uint16_t opcode = U16Of(bytes);
    FieldRow row{.Field = "instruction " + Decimal(index),
                 .Value = Hex(opcode, 4),
                 .Meaning = OpcodeMeaning(opcode, routines) +
                            "; true: " + TargetText(bytes[2], instructions) +
                            "; false: " + TargetText(bytes[3], instructions) +
                            "; operands: " + HexBytes(bytes.subspan(4, OperandCount)),
                 .Link = RoutineLink(opcode, routines)};
    // Only a row that shows a primitive's name is marked; calls and unnamed primitives are not.
    if (opcode < 256 && PrimitiveName(opcode)) {
        row.Unverified = true;
    }
    view.Add(std::move(row));
}

// A byte-wide or 16-bit header field in a row of its own; `certain` is false for the layouts
// fewer descriptions give.
bool AddHeaderField(FieldView& view, const std::string& field, std::size_t width, bool certain) {
    // The width must be 1 or 2: a larger one would be taken whole from the view, but only its
    // first two bytes would show.
    const auto bytes = view.Take(width, field);
    if (!bytes) {
        return false;
    }
    const std::uint32_t value = width == 1 ? (*bytes)[0] : U16Of(*bytes);
    FieldRow row{.Field = field, .Value = Decimal(value)};
    if (certain) {
        view.Add(std::move(row));
    } else {
        view.AddUnverified(std::move(row));
    }
    return true;
}

bool AddUnused(FieldView& view, const std::string& field, std::size_t width,
               std::string_view meaning) {
    const auto bytes = view.Take(width, field);
    if (bytes) {
        view.Add({.Field = field, .Value = HexBytes(*bytes), .Meaning = std::string(meaning)});
    }
    return bytes.has_value();
}

// The header after the signature; the instruction count, or nothing when the body ends first.
std::optional<std::uint32_t> ReadHeader(FieldView& view, Layout layout) {
    if (layout == Layout::Online) {
        // The chain stops at the first field the body is too short for, so no later field is read
        // from the wrong place.
        if (!AddHeaderField(view, "type", 1, false) ||
            !AddHeaderField(view, "arguments", 1, false) ||
            !AddHeaderField(view, "locals", 1, false) || !AddUnused(view, "unused", 2, "") ||
            !AddHeaderField(view, "version", 2, false)) {
            return std::nullopt;
        }
        // In this layout the count comes last and has 32 bits; in the others it has 16 and follows
        // the signature directly.
        const auto count = view.U32("the instruction count");
        if (count) {
            view.AddUnverified({.Field = "instructions", .Value = Decimal(*count)});
        }
        return count;
    }
    const auto count = view.U16("the instruction count");
    if (!count) {
        return std::nullopt;
    }
    view.Add({.Field = "instructions", .Value = Decimal(*count)});
    if (layout == Layout::Early) {
        // Signature and count fill bytes 0 to 3, so these 8 end a header of 12 bytes.
        return AddUnused(view, "header bytes 4-11", 8, "of unknown use") ? count : std::nullopt;
    }
    if (!AddHeaderField(view, "type", 1, true) || !AddHeaderField(view, "arguments", 1, true) ||
        !AddHeaderField(view, "locals", 2, true) || !AddHeaderField(view, "version", 2, true) ||
        !AddUnused(view, "unused", 2, "")) {
        return std::nullopt;
    }
    return count;
}

} // namespace

FieldRows ReadBhav(std::span<const std::uint8_t> body, const RoutineLabels& routines) {
    FieldView view(body);
    const auto signature = view.U16("the signature");
    if (!signature) {
        return view.Finish();
    }
    const auto layout = LayoutOf(*signature);
    view.Add({.Field = "signature",
              .Value = Hex(*signature, 4),
              .Meaning = layout ? "" : "not a known signature"});
    if (!layout) {
        return view.Finish();
    }
    const auto count = ReadHeader(view, *layout);
    // Without a count the loop does not start. A count larger than the body can hold ends with the
    // view's data, which matters most for the 32-bit one.
    for (std::uint32_t i = 0; count && i < *count && view.More(); ++i) {
        const auto bytes = view.Take(InstructionSize, "instruction " + Decimal(i));
        if (bytes) {
            AddInstruction(view, i, *bytes, *count, routines);
        }
    }
    return view.Finish();
}

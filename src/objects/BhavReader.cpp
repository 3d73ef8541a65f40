#include "objects/BhavReader.h"

#include "objects/FieldText.h"

namespace {

constexpr std::uint16_t FirstSignature = 0x8000;
constexpr std::uint16_t LastSignature = 0x8003;
constexpr std::size_t InstructionSize = 12;
constexpr std::size_t OperandCount = 8;

std::string TargetText(std::uint8_t target, std::uint16_t instructions) {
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
    if (opcode < 256) {
        return "primitive " + Decimal(opcode);
    }
    return "call: " + RoutineMeaning(opcode, routines);
}

// An uncertain reading of some header bytes, with those bytes beside it.
FieldRow HeaderReading(std::string field, std::int64_t value, std::span<const std::uint8_t> stored,
                       std::string meaning = {}) {
    return {.Field = std::move(field),
            .Value = Decimal(value) + " [" + HexBytes(stored) + "]",
            .Meaning = std::move(meaning),
            .Unverified = true};
}

// Bytes 4-11 of the header. One description reads a type byte, the argument count and the
// local count as bytes, a flags byte and a 32-bit version; the other the local count and the
// flags as 16-bit fields. Both put the argument count at byte 5.
void AddHeaderRest(FieldView& view, std::span<const std::uint8_t> rest) {
    view.AddUnverified({.Field = "header bytes 4-11", .Value = "8 bytes"});
    view.Add(
        HeaderReading("arguments (byte 5)", rest[1], rest.subspan(1, 1), "both readings agree"));
    view.Add(HeaderReading("locals, 8-bit reading (byte 6)", rest[2], rest.subspan(2, 1)));
    view.Add(HeaderReading("locals, 16-bit reading (bytes 6-7)", U16Of(rest.subspan(2, 2)),
                           rest.subspan(2, 2)));
}

void AddInstruction(FieldView& view, std::uint16_t index, std::span<const std::uint8_t> bytes,
                    std::uint16_t instructions, const RoutineLabels& routines) {
    const std::uint16_t opcode = U16Of(bytes);
    view.Add({.Field = "instruction " + Decimal(index),
              .Value = Hex(opcode, 4),
              .Meaning = OpcodeMeaning(opcode, routines) +
                         "; true: " + TargetText(bytes[2], instructions) +
                         "; false: " + TargetText(bytes[3], instructions) +
                         "; operands: " + HexBytes(bytes.subspan(4, OperandCount)),
              .Link = RoutineLink(opcode, routines)});
}

} // namespace

FieldRows ReadBhav(std::span<const std::uint8_t> body, const RoutineLabels& routines) {
    FieldView view(body);
    const auto signature = view.U16("the signature");
    if (!signature) {
        return view.Finish();
    }
    const bool known = *signature >= FirstSignature && *signature <= LastSignature;
    view.Add({.Field = "signature",
              .Value = Hex(*signature, 4),
              .Meaning = known ? "" : "not a known signature"});
    const auto count = view.U16("the instruction count");
    if (!count) {
        return view.Finish();
    }
    view.Add({.Field = "instructions", .Value = Decimal(*count)});
    const auto rest = view.Take(8, "header bytes 4-11");
    if (!rest) {
        return view.Finish();
    }
    AddHeaderRest(view, *rest);
    if (!known) {
        return view.Finish();
    }
    for (std::uint16_t i = 0; i < *count && view.More(); ++i) {
        const auto bytes = view.Take(InstructionSize, "instruction " + Decimal(i));
        if (bytes) {
            AddInstruction(view, i, *bytes, *count, routines);
        }
    }
    return view.Finish();
}

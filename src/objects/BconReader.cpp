/*
 * Reads an object's signed 16-bit constants into rows, each with its number, its decimal value and
 * its label if the caller has one.
 */
#include "objects/BconReader.h"

#include "objects/FieldText.h"

FieldRows ReadBcon(std::span<const std::uint8_t> body, const std::vector<std::string>& labels) {
    FieldView view(body);
    const auto count = view.U8("the constant count");
    if (count) {
        view.Add({.Field = "constants", .Value = Decimal(*count)});
    }
    const auto flags = view.U8("the flags");
    if (flags) {
        view.Add({.Field = "flags",
                  .Value = Hex(*flags, 2),
                  .Meaning = *flags == 0 || *flags == 0x80 ? "" : "not 0 or 0x80 as usual"});
    }
    // Needs both header bytes, and stops when the view has no more: a count of 10 over a body with
    // 3 constants gives 3 constant rows.
    for (std::size_t i = 0; count && flags && i < *count && view.More(); ++i) {
        const std::string field = "constant " + Decimal(static_cast<std::int64_t>(i));
        const auto constant = view.I16(field);
        if (constant) {
            view.Add({.Field = field,
                      .Value = Decimal(*constant),
                      .Meaning = i < labels.size() ? labels[i] : std::string()});
        }
    }
    return view.Finish();
}

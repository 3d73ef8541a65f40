#include "objects/ReferenceReaders.h"

#include "objects/FieldText.h"

#include <algorithm>

namespace {

// A first byte below this is the name's count byte.
constexpr std::uint8_t CountByteBelow = 48;

bool HoldsZeroByte(std::span<const std::uint8_t> bytes) {
    return std::find(bytes.begin(), bytes.end(), std::uint8_t{0}) != bytes.end();
}

// A name up to a zero byte, or to the end of the body when there is none.
void AddTerminatedName(FieldView& view, std::span<const std::uint8_t> body,
                       const std::string& field, const std::string& bareMeaning) {
    if (HoldsZeroByte(body)) {
        if (const auto name = view.Text(field)) {
            view.Add({.Field = field, .Value = *name, .Meaning = "ended by a zero byte"});
        }
        return;
    }
    // An empty body holds no name at all: asking for its first byte cuts the view.
    if (const auto bytes = view.Take(std::max<std::size_t>(body.size(), 1), field)) {
        view.Add({.Field = field,
                  .Value = std::string(bytes->begin(), bytes->end()),
                  .Meaning = bareMeaning});
    }
}

} // namespace

FieldRows ReadFwav(std::span<const std::uint8_t> body) {
    FieldView view(body);
    AddTerminatedName(view, body, "sound", "no zero byte ends it");
    return view.Finish();
}

FieldRows ReadGlob(std::span<const std::uint8_t> body) {
    FieldView view(body);
    const std::string field = "semi-global file";
    if (body.empty() || body[0] >= CountByteBelow) {
        AddTerminatedName(view, body, field, "stored bare");
        return view.Finish();
    }
    const auto count = view.U8("the name's count byte");
    if (const auto name = view.Take(*count, field)) {
        view.Add({.Field = field,
                  .Value = std::string(name->begin(), name->end()),
                  .Meaning = "after a count byte of " + Decimal(*count)});
    }
    return view.Finish();
}

/*
 * Shows an object's entry points, one row for each pair of guard and action routines. The header's
 * count limits the walk, and a pair's position alone says which entry point it is. Both routine
 * numbers are looked up in `routines` and merged into a single row, which has room for one link.
 */
#include "objects/ObjfReader.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <array>
#include <string_view>

namespace {

// The entry points whose use is certain come first; the later names are as commonly
// described, not confirmed.
constexpr std::size_t CertainEntryPoints = 3;
// The order is the stored order: a pair's index is its place here, so a name can't be moved or
// left out.
constexpr std::array<std::string_view, 18> EntryPointNames = {
    "init",
    "main",
    "load",
    "cleanup",
    "queue skipped",
    "allow intersection",
    "wall adjacency changed",
    "room changed",
    "dynamic multi-tile update",
    "placement",
    "pick up",
    "user placement",
    "user pick up",
    "level info request",
    "serve meal",
    "pick up from slot",
    "wall style",
    "portal",
};

void AddEntryPoint(FieldView& view, std::size_t index, std::uint16_t guard, std::uint16_t action,
                   const RoutineLabels& routines) {
    // Two complete rows are built only to borrow their value, meaning and link; their field names
    // are not used.
    const FieldRow guardRow = RoutineRow("guard", guard, routines);
    const FieldRow actionRow = RoutineRow("action", action, routines);
    FieldRow row{.Field = Decimal(static_cast<std::int64_t>(index)),
                 .Value = "guard " + guardRow.Value + ", action " + actionRow.Value,
                 .Meaning = "action: " + actionRow.Meaning + "; guard: " + guardRow.Meaning,
                 .Link = actionRow.Link ? actionRow.Link : guardRow.Link};
    if (index < EntryPointNames.size()) {
        row.Field += " " + std::string(EntryPointNames[index]);
    }
    // Indices 3 to 17 carry a name that is unconfirmed. From 18 on there is no name to doubt, so
    // the row is added as plain numbers.
    if (index >= CertainEntryPoints && index < EntryPointNames.size()) {
        view.AddUnverified(std::move(row));
    } else {
        view.Add(std::move(row));
    }
}

} // namespace

FieldRows ReadObjf(std::span<const std::uint8_t> body, const RoutineLabels& routines) {
    FieldView view(body);
    const auto header = ReadTaggedHeader(view, "fJBO", "entry points");
    for (std::uint32_t i = 0; header && i < header->Count && view.More(); ++i) {
        // Guard and action are taken as one block of four bytes, so a pair cut off halfway gives
        // no row.
        const auto pair = view.Take(4, "entry point " + Decimal(i));
        if (pair) {
            AddEntryPoint(view, i, U16Of(*pair), U16Of(pair->subspan(2)), routines);
        }
    }
    return view.Finish();
}

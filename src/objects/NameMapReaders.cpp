/*
 * Walks a list of ID and name pairs once for both walls and floors, which differ only in tag and
 * wording. The public functions pick the tag and say what they want: with a vector the named
 * entries are collected and the rows dropped, with null only the rows are kept.
 */
#include "objects/NameMapReaders.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

namespace {

FieldRows NameMapRows(std::span<const std::uint8_t> body, std::string_view tag,
                      std::string_view kind, std::vector<NamedId>* entries) {
    FieldView view(body);
    const auto header = ReadTaggedHeader(view, tag, std::string(kind) + "s");
    // Without a header the loop does not run at all, and Finish still returns what the view holds.
    for (std::uint32_t i = 0; header && i < header->Count && view.More(); ++i) {
        const std::string prefix = std::string(kind) + " " + Decimal(i) + ": ";
        const auto id = view.U32(prefix + "ID");
        if (!id) {
            break;
        }
        view.AddUnverified({.Field = prefix + "ID", .Value = Decimal(*id)});
        auto name = view.Text(prefix + "name");
        if (!name) {
            break;
        }
        view.AddUnverified({.Field = prefix + "name", .Value = *name});
        // The pad must go before the next ID is read: "oak" and its zero take 4 bytes and need
        // none, "pine" takes 5 and has one.
        view.SkipEvenPad(0);
        // Reached only with both ID and name read, so no half entry is collected. The row has
        // copied the name by now, so it can be moved.
        if (entries != nullptr) {
            entries->push_back({.Name = std::move(*name), .Id = *id});
        }
    }
    return view.Finish();
}

constexpr std::string_view WallTag = "mLAW";
constexpr std::string_view FloorTag = "mRLF";

} // namespace

std::vector<NamedId> ReadWallNames(std::span<const std::uint8_t> body) {
    std::vector<NamedId> entries;
    (void)NameMapRows(body, WallTag, "wall", &entries);
    return entries;
}

std::vector<NamedId> ReadFloorNames(std::span<const std::uint8_t> body) {
    std::vector<NamedId> entries;
    (void)NameMapRows(body, FloorTag, "floor", &entries);
    return entries;
}

FieldRows ReadWalm(std::span<const std::uint8_t> body) {
    return NameMapRows(body, WallTag, "wall", nullptr);
}

FieldRows ReadFlrm(std::span<const std::uint8_t> body) {
    return NameMapRows(body, FloorTag, "floor", nullptr);
}

/*
 * Walks the object list of a saved house, where no count is stored and the end of the body ends
 * the list. ReadEntry adds a row as soon as each field is read and fills an ObjtEntry alongside.
 * An entry cut off partway therefore leaves its first rows in the view but returns nothing, and is
 * not collected. The two public functions share this walk and keep either the entries or the rows.
 */
#include "objects/ObjtReader.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

namespace {

constexpr std::uint32_t ExtraFieldVersion = 3;

std::optional<ObjtEntry> ReadEntry(FieldView& view, std::uint32_t version,
                                   const std::string& prefix) {
    ObjtEntry entry;
    const auto guid = view.U32(prefix + "GUID");
    if (!guid) {
        return std::nullopt;
    }
    entry.Guid = *guid;
    view.Add(GuidRow(prefix + "GUID", *guid));
    for (std::size_t i = 0; i < entry.Unknown.size(); ++i) {
        // Numbered from 1 in the rows, so Unknown[0] is shown as "field 1".
        const std::string field = prefix + "field " + Decimal(static_cast<std::int64_t>(i + 1));
        const auto value = view.U16(field);
        if (!value) {
            return std::nullopt;
        }
        entry.Unknown[i] = *value;
        view.AddUnverified({.Field = field, .Value = Decimal(*value), .Meaning = "of unknown use"});
    }
    const auto typeId = view.U16(prefix + "type ID");
    if (!typeId) {
        return std::nullopt;
    }
    entry.TypeId = *typeId;
    view.AddUnverified({.Field = prefix + "type ID", .Value = Decimal(*typeId)});
    const auto objdType = view.U16(prefix + "OBJD type");
    if (!objdType) {
        return std::nullopt;
    }
    entry.ObjdType = *objdType;
    view.AddUnverified({.Field = prefix + "OBJD type", .Value = Decimal(*objdType)});
    auto name = view.Text(prefix + "name");
    if (!name) {
        return std::nullopt;
    }
    view.AddUnverified({.Field = prefix + "name", .Value = *name});
    // The pad belongs to the name and must be passed over before the version 3 field or the next
    // GUID is read.
    view.SkipEvenPad(0);
    // Moved only after the row above has taken its copy.
    entry.Name = std::move(*name);
    // Below version 3 nothing is read here and Extra stays empty, which keeps it apart from a
    // stored 0.
    if (version >= ExtraFieldVersion) {
        const auto extra = view.U32(prefix + "version 3 field");
        if (!extra) {
            return std::nullopt;
        }
        entry.Extra = static_cast<std::int32_t>(*extra);
        view.AddUnverified({.Field = prefix + "version 3 field", .Value = Decimal(*entry.Extra)});
    }
    return entry;
}

FieldRows ObjtRows(std::span<const std::uint8_t> body, std::vector<ObjtEntry>* entries) {
    FieldView view(body);
    const auto version = ReadTagAndVersion(view, "tjbo");
    // Every entry takes at least 17 bytes, so the loop ends with the body.
    for (std::uint32_t i = 0; version && view.More() && !view.AtEnd(); ++i) {
        // The smallest entry is a GUID (4), four fields (8), two types (4) and the zero of an
        // empty name (1), 17 bytes in all. A failed entry does not break the loop itself; the
        // conditions above decide whether to go on.
        auto entry = ReadEntry(view, *version, "object " + Decimal(i) + ": ");
        if (entry && entries != nullptr) {
            entries->push_back(std::move(*entry));
        }
    }
    return view.Finish();
}

} // namespace

std::vector<ObjtEntry> ReadObjtEntries(std::span<const std::uint8_t> body) {
    std::vector<ObjtEntry> entries;
    (void)ObjtRows(body, &entries);
    return entries;
}

FieldRows ReadObjt(std::span<const std::uint8_t> body) {
    return ObjtRows(body, nullptr);
}

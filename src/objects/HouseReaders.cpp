/*
 * Turns four house chunks into rows by walking a FieldView from front to back. The small Add
 * functions each take one value, add its unverified row and report whether it could be read; a
 * reader stops at a false, since the fields after a missing one have no known place. Each way out
 * of a reader goes through view.Finish(), so the rows gathered before a stop are still returned.
 */
#include "objects/HouseReaders.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <string_view>

namespace {

// The comparison is strict: version 0x3F still has 32 globals (64 bytes), 0x40 has 64 (128 bytes).
constexpr std::uint32_t WideGlobalsAfterVersion = 0x3F;
constexpr std::uint32_t NarrowGlobals = 32;
constexpr std::uint32_t WideGlobals = 64;

bool AddSigned32(FieldView& view, const std::string& field) {
    // Read as unsigned and then cast, so a stored 0xFFFFFFFF shows as -1.
    const auto value = view.U32(field);
    if (value) {
        view.AddUnverified({.Field = field, .Value = Decimal(static_cast<std::int32_t>(*value))});
    }
    return value.has_value();
}

bool AddSigned16(FieldView& view, const std::string& field) {
    const auto value = view.I16(field);
    if (value) {
        view.AddUnverified({.Field = field, .Value = Decimal(*value)});
    }
    return value.has_value();
}

bool AddGuid(FieldView& view, const std::string& field) {
    const auto guid = view.U32(field);
    if (guid) {
        view.AddUnverified(GuidRow(field, *guid));
    }
    return guid.has_value();
}

} // namespace

FieldRows ReadHous(std::span<const std::uint8_t> body) {
    FieldView view(body);
    if (!ReadTagAndVersion(view, "SUOH")) {
        return view.Finish();
    }
    for (int i = 1; i <= 4; ++i) {
        if (!AddSigned32(view, "field of unknown use " + Decimal(i))) {
            return view.Finish();
        }
    }
    // The chain reads in stored order and stops at the first failure, so these calls can't be
    // reordered.
    if (!AddSigned16(view, "camera direction") || !AddSigned16(view, "16-bit field 1") ||
        !AddSigned16(view, "16-bit field 2") || !AddGuid(view, "GUID")) {
        return view.Finish();
    }
    if (const auto roof = view.Text("roof name")) {
        view.AddUnverified({.Field = "roof name", .Value = *roof});
    }
    return view.Finish();
}

FieldRows ReadFami(std::span<const std::uint8_t> body) {
    FieldView view(body);
    if (!ReadTagAndVersion(view, "IMAF")) {
        return view.Finish();
    }
    for (const std::string_view field :
         {"house", "family number", "budget", "net worth", "friends", "field of unknown use"}) {
        if (!AddSigned32(view, std::string(field))) {
            return view.Finish();
        }
    }
    // The size check ends the loop before a partial GUID, so AddGuid's result can go unused: with
    // 10 bytes left, two members are read and 2 bytes stay unread.
    for (std::uint32_t i = 0; view.Rest().size() >= 4 && view.More(); ++i) {
        AddGuid(view, "member " + Decimal(i));
    }
    return view.Finish();
}

FieldRows ReadSimi(std::span<const std::uint8_t> body) {
    FieldView view(body);
    const auto version = ReadTagAndVersion(view, "IMIS");
    if (!version) {
        return view.Finish();
    }
    const std::uint32_t globals = *version > WideGlobalsAfterVersion ? WideGlobals : NarrowGlobals;
    for (std::uint32_t i = 0; i < globals && view.More(); ++i) {
        if (!AddSigned16(view, "global " + Decimal(i))) {
            break;
        }
    }
    return view.Finish();
}

FieldRows ReadThmb(std::span<const std::uint8_t> body) {
    FieldView view(body);
    // There is no tag or version to read first; the fields start at the body's first byte.
    for (const std::string_view field : {"width", "height", "offset 1", "offset 2", "offset 3"}) {
        if (!AddSigned32(view, std::string(field))) {
            break;
        }
    }
    return view.Finish();
}

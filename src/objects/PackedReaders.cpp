/*
 * Reads four chunks whose layout is known to different degrees, and each reader goes only as far
 * as its layout allows. TATT is decoded through an EncodedFields reader placed on the view once
 * the plain header and compression byte have been read. CARR is searched for runs of text, TREE
 * stops after its header, and TMPL is read as pairs of name and kind up to the end of the body.
 * The rows for what is decoded or guessed are marked unverified.
 */
#include "objects/PackedReaders.h"

#include "objects/EncodedFields.h"
#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::uint8_t FieldEncoded = 1;
// A run of printable bytes this long before a zero byte counts as a text of a CARR.
constexpr std::size_t ShortestCareerText = 3;

constexpr std::array<std::string_view, 4> TemplateKinds = {"DLNG", "UWRD", "CSTR", "CASE"};

// The compression byte; whether the data after it is field-encoded.
bool ReadCompression(FieldView& view) {
    const auto compression = view.U8("the compression byte");
    if (!compression) {
        return false;
    }
    // Any other value still gets its row, but the false result makes ReadTatt stop there, leaving
    // the data after it undecoded.
    const bool encoded = *compression == FieldEncoded;
    view.AddUnverified({.Field = "compression",
                        .Value = Hex(*compression, 2),
                        .Meaning = encoded ? "field-encoded" : "not the usual 1"});
    return encoded;
}

void ReadTattEntry(FieldView& view, EncodedFields& fields, std::int32_t index) {
    const std::string prefix = "entry " + Decimal(index) + ": ";
    const auto guid = fields.Field32(prefix + "GUID");
    if (!guid) {
        return;
    }
    FieldRow row = GuidRow(prefix + "GUID", static_cast<std::uint32_t>(*guid));
    // GuidRow builds an ordinary row, so the mark is set by hand before the row is added.
    row.Unverified = true;
    view.Add(std::move(row));
    const auto count = fields.Field32(prefix + "value count");
    if (!count) {
        return;
    }
    view.Add({.Field = prefix + "values", .Value = Decimal(*count), .Unverified = true});
    // Decoded values have no stored bytes of their own to show beside them, so their rows are
    // marked without. Every value takes at least one bit, so the loop ends with the bits.
    for (std::int32_t i = 0; i < *count && view.More(); ++i) {
        const std::string field = prefix + "value " + Decimal(i);
        const auto value = fields.Field16(field);
        if (!value) {
            return;
        }
        view.Add({.Field = field, .Value = Decimal(*value), .Unverified = true});
    }
}

bool Printable(std::uint8_t byte) {
    // Bytes from 0x80 up count as printable too, so text with characters beyond ASCII is not
    // broken off.
    return byte >= 0x20 && byte != 0x7F;
}

} // namespace

FieldRows ReadTatt(std::span<const std::uint8_t> body) {
    FieldView view(body);
    if (!ReadTagAndVersion(view, "TTAT") || !ReadCompression(view)) {
        return view.Finish();
    }
    // Made only now because the encoded bits begin after the compression byte; from here on the
    // values come from `fields`, while the rows still go to `view`.
    EncodedFields fields(view);
    if (const auto count = fields.Field32("the entry count")) {
        view.Add({.Field = "entries", .Value = Decimal(*count), .Unverified = true});
        for (std::int32_t i = 0; i < *count && view.More() && !fields.Failed(); ++i) {
            ReadTattEntry(view, fields, i);
        }
    }
    // Called whether or not the entries were read to the end, and before the view is finished.
    fields.Finish();
    return view.Finish();
}

FieldRows ReadCarr(std::span<const std::uint8_t> body) {
    FieldView view(body);
    if (!ReadTagAndVersion(view, "RRAC")) {
        return view.Finish();
    }
    // The bytes are looked at without being taken from the view, so `start` has to be added to
    // give a place in the body.
    const auto rest = view.Rest();
    const std::size_t start = view.Position();
    std::size_t run = 0;
    // `run` counts the printable bytes just before i. With start 12 and the bytes 01 "Cook" 00,
    // the zero is at i = 5 and run is 4, so the text begins at 1 and is shown as byte 13. A run
    // ended by another unprintable byte, or by the end of the body, gives no row.
    for (std::size_t i = 0; i < rest.size() && view.More(); ++i) {
        if (rest[i] == 0 && run >= ShortestCareerText) {
            const std::size_t at = i - run;
            // The text is its own stored bytes.
            view.Add({.Field = "text at byte " + Decimal(static_cast<std::int64_t>(start + at)),
                      .Value = std::string(rest.begin() + static_cast<std::ptrdiff_t>(at),
                                           rest.begin() + static_cast<std::ptrdiff_t>(i)),
                      .Unverified = true});
        }
        run = Printable(rest[i]) ? run + 1 : 0;
    }
    return view.Finish();
}

FieldRows ReadTree(std::span<const std::uint8_t> body) {
    FieldView view(body);
    // The row is only added once the header was read; the boxes themselves are not walked.
    if (ReadTaggedHeader(view, "EERT", "boxes")) {
        view.Add({.Field = "box records",
                  .Value = "not read",
                  .Meaning = "the field widths of a box are not known"});
    }
    return view.Finish();
}

FieldRows ReadTmpl(std::span<const std::uint8_t> body) {
    FieldView view(body);
    for (std::uint32_t i = 0; !view.AtEnd() && view.More(); ++i) {
        const std::string prefix = "field " + Decimal(i) + ": ";
        const auto name = view.Text(prefix + "name");
        // The kind is only taken after a name was read, so a failed name ends the loop without
        // reading further.
        const auto kind = name ? view.Take(4, prefix + "kind") : std::nullopt;
        if (!kind) {
            break;
        }
        const std::string code(kind->begin(), kind->end());
        // The match is exact, case included. An unknown kind does not stop the walk, since each
        // kind takes four bytes whatever it says.
        const bool known =
            std::find(TemplateKinds.begin(), TemplateKinds.end(), code) != TemplateKinds.end();
        view.AddUnverified(
            {.Field = prefix + *name, .Value = code, .Meaning = known ? "" : "not a known kind"});
    }
    return view.Finish();
}

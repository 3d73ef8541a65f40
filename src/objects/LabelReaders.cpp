/*
 * Reads the label chunks into rows, choosing from the version in each header how the texts are
 * stored. That choice, a TextForm, is made by the readers and passed down to ReadText, the one
 * place that acts on it. The Add functions return false when a value could not be read, and the
 * callers then give up the entry, because the start of the next value depends on the length of the
 * one before. TRCN has one walk with two uses: rows for display, or the labels alone.
 */
#include "objects/LabelReaders.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

namespace {

constexpr std::uint8_t LabelPadding = 0xA3;

enum class TextForm { ZeroEnded, Counted };

std::optional<std::string> ReadText(FieldView& view, TextForm form, const std::string& field) {
    return form == TextForm::Counted ? view.CountedText(field)
                                     : view.PaddedText(field, LabelPadding);
}

// Adds the text's row and, when `texts` is given, a copy of the text. Only a failed read is left
// out; an empty text that was read still counts, so it keeps its place in the list.
bool AddText(FieldView& view, TextForm form, const std::string& field,
             std::vector<std::string>* texts = nullptr) {
    const auto text = ReadText(view, form, field);
    if (text) {
        view.Add({.Field = field, .Value = *text});
        if (texts != nullptr) {
            texts->push_back(*text);
        }
    }
    return text.has_value();
}

bool AddSigned(FieldView& view, const std::string& field, std::size_t width) {
    const auto bytes = view.Take(width, field);
    if (bytes) {
        // Any width but 2 is taken as 32 bits, so callers pass 2 or 4. The cast to the signed type
        // of the same width must come before widening: 0xFFFF in two bytes is -1, not 65535.
        const std::int64_t value = width == 2 ? static_cast<std::int16_t>(U16Of(*bytes))
                                              : static_cast<std::int32_t>(U32Of(*bytes));
        view.Add({.Field = field, .Value = Decimal(value)});
    }
    return bytes.has_value();
}

// Version 0 has zero-ended texts and no range, version 1 adds the range, and version 2 keeps it
// and changes to counted texts.
constexpr std::uint32_t TrcnRangeVersion = 1;
constexpr std::uint32_t TrcnCountedVersion = 2;

void ReadTrcnEntry(FieldView& view, std::uint32_t index, std::uint32_t version,
                   std::vector<std::string>* labels) {
    const std::string prefix = "constant " + Decimal(index) + ": ";
    const TextForm form = version >= TrcnCountedVersion ? TextForm::Counted : TextForm::ZeroEnded;
    // The version test stands last so that the label and comment are read in version 0 too. The
    // label is collected before the comment is read, so an entry cut off in its comment still
    // gives its label.
    if (!AddSigned(view, prefix + "used", 4) || !AddSigned(view, prefix + "default value", 4) ||
        !AddText(view, form, prefix + "label", labels) ||
        !AddText(view, form, prefix + "comment") || version < TrcnRangeVersion) {
        return;
    }
    const auto enabled = view.U8(prefix + "range enabled");
    if (!enabled) {
        return;
    }
    view.Add({.Field = prefix + "range enabled", .Value = Decimal(*enabled)});
    // The limits are stored whatever the enabled byte says, so they are read even when it is 0;
    // skipping them would shift the next entry.
    if (AddSigned(view, prefix + "minimum", 2)) {
        AddSigned(view, prefix + "maximum", 2);
    }
}

FieldRows TrcnRows(std::span<const std::uint8_t> body, std::vector<std::string>* labels) {
    FieldView view(body);
    if (const auto header = ReadTaggedHeader(view, "NCRT", "constants")) {
        for (std::uint32_t i = 0; i < header->Count && view.More(); ++i) {
            ReadTrcnEntry(view, i, header->Version, labels);
        }
    }
    return view.Finish();
}

constexpr std::uint32_t TprpCountedVersion = 5;

void ReadLabels(FieldView& view, std::uint32_t count, TextForm form, const std::string& kind) {
    for (std::uint32_t i = 0; i < count && view.More(); ++i) {
        if (!AddText(view, form, kind + " " + Decimal(i))) {
            return;
        }
    }
}

constexpr std::uint32_t FcnsCountedVersion = 2;

} // namespace

FieldRows ReadTrcn(std::span<const std::uint8_t> body) {
    return TrcnRows(body, nullptr);
}

std::vector<std::string> ReadTrcnLabels(std::span<const std::uint8_t> body) {
    std::vector<std::string> labels;
    (void)TrcnRows(body, &labels);
    return labels;
}

FieldRows ReadTprp(std::span<const std::uint8_t> body) {
    FieldView view(body);
    const auto version = ReadTagAndVersion(view, "PRPT");
    if (!version) {
        return view.Finish();
    }
    // Both counts stand before the first label, and without both of them no label is read.
    const auto parameters = view.U32("the parameter count");
    if (parameters) {
        view.Add({.Field = "parameters", .Value = Decimal(*parameters)});
    }
    const auto locals = view.U32("the local count");
    if (parameters && locals) {
        view.Add({.Field = "locals", .Value = Decimal(*locals)});
        const TextForm form =
            *version >= TprpCountedVersion ? TextForm::Counted : TextForm::ZeroEnded;
        // The parameter labels must be read first: the local labels follow them with no offset of
        // their own.
        ReadLabels(view, *parameters, form, "parameter");
        ReadLabels(view, *locals, form, "local");
    }
    return view.Finish();
}

FieldRows ReadFcns(std::span<const std::uint8_t> body) {
    FieldView view(body);
    const auto header = ReadTaggedHeader(view, "SNCF", "values");
    if (!header) {
        return view.Finish();
    }
    const TextForm form =
        header->Version >= FcnsCountedVersion ? TextForm::Counted : TextForm::ZeroEnded;
    for (std::uint32_t i = 0; i < header->Count && view.More(); ++i) {
        const std::string prefix = "value " + Decimal(i) + ": ";
        // The float lies between two texts of varying length, so it can only be found by reading
        // the name first.
        if (!AddText(view, form, prefix + "name") ||
            !view.AddNumber(prefix + "value", Reading::Float) ||
            !AddText(view, form, prefix + "description")) {
            break;
        }
    }
    return view.Finish();
}

#include "objects/LabelReaders.h"

#include "objects/FieldText.h"
#include "objects/TaggedHeader.h"

namespace {

constexpr std::uint8_t LabelPadding = 0xA3;

// Reads `count` labels, each a row named `kind` and its number; each label read is also
// appended to `labels` when given.
void ReadLabels(FieldView& view, std::uint32_t count, const std::string& kind,
                std::vector<std::string>* labels) {
    for (std::uint32_t i = 0; i < count && view.More(); ++i) {
        view.SkipBytes(LabelPadding);
        const std::string field = kind + " " + Decimal(i);
        const std::size_t start = view.Position();
        const auto label = view.Text(field);
        if (!label) {
            return;
        }
        view.AddUnverified({.Field = field,
                            .Value = *label,
                            .Meaning = "at byte " + Decimal(static_cast<std::int64_t>(start))});
        if (labels != nullptr) {
            labels->push_back(*label);
        }
    }
    view.SkipBytes(LabelPadding);
}

FieldRows TrcnRows(std::span<const std::uint8_t> body, std::vector<std::string>* labels) {
    FieldView view(body);
    if (const auto header = ReadTaggedHeader(view, "NCRT", "labels")) {
        ReadLabels(view, header->Count, "label", labels);
    }
    return view.Finish();
}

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
    if (!ReadTagAndVersion(view, "PRPT")) {
        return view.Finish();
    }
    const auto parameters = view.U32("the parameter count");
    if (parameters) {
        view.Add({.Field = "parameters", .Value = Decimal(*parameters)});
    }
    const auto locals = view.U32("the local count");
    if (parameters && locals) {
        view.Add({.Field = "locals", .Value = Decimal(*locals)});
        ReadLabels(view, *parameters, "parameter", nullptr);
        ReadLabels(view, *locals, "local", nullptr);
    }
    return view.Finish();
}

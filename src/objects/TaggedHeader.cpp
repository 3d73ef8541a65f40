/*
 * Reads the opening fields that several chunks share and adds a row for each as soon as it is
 * read, so a body that ends early still shows what came before. ReadTaggedHeader continues from
 * ReadTagAndVersion with the count.
 */
#include "objects/TaggedHeader.h"

#include "objects/FieldText.h"

std::optional<std::uint32_t> ReadTagAndVersion(FieldView& view, std::string_view tag) {
    const auto zero = view.U32("the first header field");
    if (!zero) {
        return std::nullopt;
    }
    // Shown whatever it holds; a value other than 0 does not stop the reading.
    view.Add({.Field = "header field 0", .Value = Decimal(*zero)});
    const auto version = view.U32("the version");
    if (!version) {
        return std::nullopt;
    }
    view.Add({.Field = "version", .Value = Decimal(*version)});
    const auto stored = view.Take(4, "the tag");
    if (!stored) {
        return std::nullopt;
    }
    const std::string text(stored->begin(), stored->end());
    std::string meaning;
    // Four zero bytes count as no tag. Any other mismatch is only noted in the meaning, and the
    // caller still gets the version and reads on.
    if (text == std::string(4, '\0')) {
        meaning = "none stored";
    } else if (text != tag) {
        meaning = "not the usual '" + std::string(tag) + "'";
    }
    view.Add({.Field = "tag", .Value = text, .Meaning = std::move(meaning)});
    return version;
}

std::optional<TaggedHeader> ReadTaggedHeader(FieldView& view, std::string_view tag,
                                             std::string_view countField) {
    const auto version = ReadTagAndVersion(view, tag);
    if (!version) {
        return std::nullopt;
    }
    const auto count = view.U32(countField);
    if (!count) {
        return std::nullopt;
    }
    view.Add({.Field = std::string(countField), .Value = Decimal(*count)});
    return TaggedHeader{.Version = *version, .Count = *count};
}

/*
 * Reads an interaction table into rows, whether its numbers are stored plainly or packed in the
 * field encoding. ReadTtab reads the count, the version and, from version 9 on, the compression
 * byte, then picks a source of numbers. ReadInteractions and the functions under it ask that
 * source for one number after another without knowing which kind it is. Position is kept only by
 * the view and the source, so numbers must be asked for in stored order and at their stored width.
 */
#include "objects/TtabReader.h"

#include "objects/EncodedFields.h"
#include "objects/FieldText.h"

#include <bit>
#include <string_view>

namespace {

constexpr std::uint16_t FirstKnownVersion = 4;
constexpr std::uint16_t LastKnownVersion = 10;
// From this version on a compression byte follows the header.
constexpr std::uint16_t FirstCompressedVersion = 9;
// The one value of the compression byte that selects the encoded source; with any other the
// numbers are read as stored.
constexpr std::uint8_t FieldEncoded = 1;
// From this version on an interaction holds the attenuation and autonomy fields and motive
// entries of three fields.
constexpr std::uint16_t FirstAttenuatedVersion = 7;
constexpr std::uint16_t FlagsTwoVersion = 10;

// Where an interaction's numbers come from: the body as stored, or its field encoding. Both
// add their rows to the view; nothing once the numbers have run out.
class Numbers {
public:
    virtual ~Numbers() = default;
    // Gives the next number, 32-bit if `wide` and 16-bit otherwise. The result is unsigned in both
    // cases, so a caller that wants a signed number has to convert it.
    virtual std::optional<std::uint32_t> Next(const std::string& field, bool wide) = 0;
    [[nodiscard]] virtual bool Failed() const = 0;
};

class StoredNumbers final : public Numbers {
public:
    explicit StoredNumbers(FieldView& view) : view_(view) {}
    std::optional<std::uint32_t> Next(const std::string& field, bool wide) override {
        if (wide) {
            return view_.U32(field);
        }
        // Widened without regard to a sign: 0xFFFE comes back as 65534, and it takes a cast to 16
        // bits to make it -2.
        const auto value = view_.U16(field);
        return value ? std::optional<std::uint32_t>(*value) : std::nullopt;
    }
    [[nodiscard]] bool Failed() const override { return view_.Cut(); }

private:
    FieldView& view_;
};

class EncodedNumbers final : public Numbers {
public:
    explicit EncodedNumbers(EncodedFields& fields) : fields_(fields) {}
    std::optional<std::uint32_t> Next(const std::string& field, bool wide) override {
        const auto value = wide ? fields_.Field32(field) : fields_.Field16(field);
        // A negative value turns into its 32-bit pattern, -2 into 0xFFFFFFFE, so callers that want
        // a 16-bit number must cut it down.
        return value ? std::optional(static_cast<std::uint32_t>(*value)) : std::nullopt;
    }
    [[nodiscard]] bool Failed() const override { return fields_.Failed(); }

private:
    EncodedFields& fields_;
};

// What the functions below share while reading one table. Apart from the version and the flag it
// holds references, so the view, the source, the labels and the names must outlive it. It is
// filled by position, so the order of the members matters.
struct Interaction {
    FieldView& View;
    Numbers& Source;
    std::uint16_t Version;
    const RoutineLabels& Routines;
    const std::vector<std::string>& Names;
    // The stored attenuation value is a float's bits; its field encoding is not described.
    bool Encoded;
};

bool AddRoutine(const Interaction& in, const std::string& field) {
    const auto value = in.Source.Next(field, false);
    if (value) {
        // The source's numbers are 32 bits wide; the cast keeps the low 16, which are the routine
        // number.
        in.View.Add(RoutineRow(field, static_cast<std::uint16_t>(*value), in.Routines));
    }
    return value.has_value();
}

// Reads a 32-bit number; `reading` affects only how it is shown, not how many bytes are taken.
bool AddNumber(const Interaction& in, const std::string& field, Reading reading,
               std::string meaning = {}) {
    const auto value = in.Source.Next(field, true);
    if (value) {
        in.View.Add(
            {.Field = field, .Value = NumberText(*value, reading), .Meaning = std::move(meaning)});
    }
    return value.has_value();
}

std::string NameMeaning(const Interaction& in, std::uint32_t index) {
    // With three names, index 2 gives a text and index 3 the note that there is none. Without any
    // names there is nothing to check against, so the meaning stays empty.
    if (index < in.Names.size()) {
        return "'" + in.Names[index] + "'";
    }
    return in.Names.empty() ? "" : "no such string in the TTAs";
}

// Joins the parts of a motive entry into one row, such as "-5, 20, 3" with the meaning "minimum,
// delta, personality". Before version 7 the delta is the only part. If a part cannot be read, the
// entry gets no row.
bool AddMotive(const Interaction& in, const std::string& field) {
    std::string values;
    std::string meaning;
    const bool attenuated = in.Version >= FirstAttenuatedVersion;
    for (const std::string_view part : {"minimum", "delta", "personality"}) {
        if (!attenuated && part != "delta") {
            continue;
        }
        const auto value = in.Source.Next(field + " " + std::string(part), false);
        if (!value) {
            return false;
        }
        // The minimum and the delta are signed, so 0xFFFB shows as -5. The personality is
        // unsigned, and the mask clears the upper bits that a negative decoded number would bring
        // along.
        const auto shown = part == "personality" ? static_cast<std::int64_t>(*value & 0xFFFFU)
                                                 : static_cast<std::int16_t>(*value);
        values += (values.empty() ? "" : ", ") + Decimal(shown);
        meaning += (meaning.empty() ? "" : ", ") + std::string(part);
    }
    in.View.Add({.Field = field, .Value = values, .Meaning = meaning});
    return true;
}

void ReadInteraction(const Interaction& in, std::uint32_t index) {
    const std::string prefix = "interaction " + Decimal(index) + ": ";
    if (!AddRoutine(in, prefix + "action") || !AddRoutine(in, prefix + "guard")) {
        return;
    }
    // Stored well ahead of the entries it counts, so it is kept until the fields in between have
    // been read.
    const auto motives = in.Source.Next(prefix + "motive entry count", true);
    if (!motives) {
        return;
    }
    in.View.Add({.Field = prefix + "motive entry count", .Value = Decimal(*motives)});
    if (!AddNumber(in, prefix + "flags", Reading::Hex)) {
        return;
    }
    const auto name = in.Source.Next(prefix + "string index", true);
    if (!name) {
        return;
    }
    in.View.Add({.Field = prefix + "string index",
                 .Value = Decimal(*name),
                 .Meaning = NameMeaning(in, *name)});
    if (in.Version >= FirstAttenuatedVersion) {
        if (!AddNumber(in, prefix + "attenuation code", Reading::Unsigned)) {
            return;
        }
        const std::string field = prefix + "attenuation value";
        const auto value = in.Source.Next(field, true);
        if (!value) {
            return;
        }
        // The 32 bits are taken over as a float rather than converted: 0x3F800000 becomes 1, not
        // 1065353216.
        in.View.Add({.Field = field,
                     .Value = FloatText(std::bit_cast<float>(*value)),
                     .Unverified = in.Encoded});
        if (!AddNumber(in, prefix + "autonomy threshold", Reading::Unsigned) ||
            !AddNumber(in, prefix + "joining index", Reading::Signed)) {
            return;
        }
    }
    // The count is whatever the file says, so the view is asked before each entry as well.
    for (std::uint32_t i = 0; i < *motives && in.View.More(); ++i) {
        if (!AddMotive(in, prefix + "motive " + Decimal(i))) {
            return;
        }
    }
    if (in.Version >= FlagsTwoVersion) {
        // The result can be ignored, as this is the interaction's last field and ReadInteractions
        // checks the source before it starts another.
        AddNumber(in, prefix + "version 10 field", Reading::Hex);
    }
}

// Reads the interactions until the count or the numbers run out.
void ReadInteractions(const Interaction& in, std::uint16_t count) {
    // ReadInteraction returns nothing, so a read that failed halfway shows up here through
    // Failed(); going on would start the next interaction in the middle of a record.
    for (std::uint32_t i = 0; i < count && in.View.More() && !in.Source.Failed(); ++i) {
        ReadInteraction(in, i);
    }
}

// The packed interactions: the rest of the body, decoded; the bytes after the last field
// decoded are shown as the view's unread bytes, and an encoding that runs out ends them all.
void ReadEncoded(FieldView& view, std::uint16_t count, std::uint16_t version,
                 const RoutineLabels& routines, const std::vector<std::string>& names) {
    EncodedFields fields(view);
    EncodedNumbers numbers(fields);
    // The flag at the end makes the attenuation values show as unverified.
    ReadInteractions({view, numbers, version, routines, names, true}, count);
    fields.Finish();
}

} // namespace

FieldRows ReadTtab(std::span<const std::uint8_t> body, const RoutineLabels& routines,
                   const std::vector<std::string>& names) {
    FieldView view(body);
    // The count's row is added before the version is tested, so a body that ends after two bytes
    // still shows it.
    const auto count = view.U16("the interaction count");
    if (count) {
        view.Add({.Field = "interactions", .Value = Decimal(*count)});
    }
    const auto version = view.U16("the version");
    if (!count || !version) {
        return view.Finish();
    }
    view.Add({.Field = "version", .Value = Decimal(*version)});
    if (*version < FirstKnownVersion || *version > LastKnownVersion) {
        view.Add({.Field = "interaction records",
                  .Value = "not read",
                  .Meaning = "no layout is known for version " + Decimal(*version)});
        return view.Finish();
    }
    if (*version >= FirstCompressedVersion) {
        const auto compression = view.U8("the compression byte");
        if (!compression) {
            return view.Finish();
        }
        const bool encoded = *compression == FieldEncoded;
        view.Add({.Field = "compression",
                  .Value = Hex(*compression, 2),
                  .Meaning = encoded ? "field-encoded" : "stored as is"});
        if (encoded) {
            ReadEncoded(view, *count, *version, routines, names);
            return view.Finish();
        }
    }
    // Reached by versions 4 to 8, which have no compression byte, and by versions 9 and 10 when
    // that byte is not 1.
    StoredNumbers numbers(view);
    ReadInteractions({view, numbers, *version, routines, names, false}, *count);
    return view.Finish();
}

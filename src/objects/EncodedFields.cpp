/*
 * Decodes packed fields and texts from the rest of a view and adds one row where the data runs
 * out. The decoder keeps its own position, so the view itself moves only in Finish, which has to
 * come after the last read.
 */
#include "objects/EncodedFields.h"

#include "objects/FieldText.h"

template <typename T>
std::optional<T> EncodedFields::Noted(std::optional<T> value, bool failedBefore,
                                      const std::string& field) {
    if (!value && !failedBefore) {
        view_.Add({.Field = "field encoding ends",
                   .Value = "after " + Decimal(static_cast<std::int64_t>(decoder_.BytesUsed())) +
                            " bytes",
                   .Meaning = "before " + field});
    }
    return value;
}

std::optional<std::int32_t> EncodedFields::Field16(const std::string& field) {
    // Must be asked before the read: afterwards the first failure would look like an old one, and
    // its row would be missing.
    const bool failed = decoder_.Failed();
    return Noted(decoder_.Field16(), failed, field);
}

std::optional<std::int32_t> EncodedFields::Field32(const std::string& field) {
    const bool failed = decoder_.Failed();
    return Noted(decoder_.Field32(), failed, field);
}

std::optional<std::string> EncodedFields::Text(const std::string& field) {
    const bool failed = decoder_.Failed();
    return Noted(decoder_.Text(), failed, field);
}

void EncodedFields::Finish() {
    view_.Skip(decoder_.Failed() ? view_.Rest().size() : decoder_.BytesUsed());
}

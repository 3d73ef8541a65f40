#pragma once

#include "objects/FieldEncoding.h"
#include "objects/FieldView.h"

#include <cstdint>
#include <optional>
#include <string>

// Field-encoded data read into a view: the rest of the view's body decoded. When the bits run
// out, one row says before which field, and every later read yields nothing; Finish then
// leaves the view after the last byte decoded, or at its end when the encoding ran out.
class EncodedFields {
public:
    explicit EncodedFields(FieldView& view) : view_(view), decoder_(view.Rest()) {}

    std::optional<std::int32_t> Field16(const std::string& field);
    std::optional<std::int32_t> Field32(const std::string& field);
    std::optional<std::string> Text(const std::string& field);
    [[nodiscard]] bool Failed() const { return decoder_.Failed(); }
    void Finish();

private:
    template <typename T>
    std::optional<T> Noted(std::optional<T> value, bool failedBefore, const std::string& field);

    FieldView& view_;
    FieldDecoder decoder_;
};

/*
 * Unpacks numbers of varying bit width and zero-ended texts from a span of bytes. Numbers and
 * texts move the same bit position, so they must be read in the order they were stored.
 */
#include "objects/FieldEncoding.h"

std::optional<std::uint32_t> FieldDecoder::Bits(unsigned count) {
    // The position never passes the end, so the subtraction cannot wrap. A read that fails leaves
    // it where it was.
    if (failed_ || count > 8 * bytes_.size() - bit_) {
        failed_ = true;
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i, ++bit_) {
        const auto bit = static_cast<unsigned>(bytes_[bit_ / 8] >> (7 - bit_ % 8)) & 1U;
        value = (value << 1U) | bit;
    }
    return value;
}

std::optional<std::int32_t> FieldDecoder::Field(const Widths& widths) {
    const auto present = Bits(1);
    if (!present) {
        return std::nullopt;
    }
    if (*present == 0) {
        return 0;
    }
    const auto choice = Bits(2);
    const unsigned width = choice ? widths[*choice] : 0;
    const auto value = choice ? Bits(width) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    // Sign-extended from its width.
    const std::uint32_t sign = 1U << (width - 1);
    // With width 5, the bits 11111 are 31: 31 ^ 16 is 15, and 15 - 16 is -1. A 32-bit value
    // already has its sign in place.
    const std::uint32_t extended = width == 32 ? *value : (*value ^ sign) - sign;
    return static_cast<std::int32_t>(extended);
}

std::optional<std::string> FieldDecoder::Text() {
    if (failed_) {
        return std::nullopt;
    }
    const std::size_t start = BytesUsed();
    std::size_t end = start;
    while (end < bytes_.size() && bytes_[end] != 0) {
        ++end;
    }
    if (end >= bytes_.size()) {
        failed_ = true;
        return std::nullopt;
    }
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(end));
    std::size_t next = end + 1;
    // The length includes the zero byte: "ab" takes 3 bytes, so one more is skipped, unless the
    // data ends there.
    if ((next - start) % 2 != 0 && next < bytes_.size()) {
        ++next;
    }
    bit_ = 8 * next;
    return text;
}

/*
 * Packs values bit by bit into a byte vector. Numbers end up in Bits(), while Text() appends whole
 * bytes, and used_ ties the two together: 8 means that the next bit opens a new byte.
 */
#include "testkit/FieldEncoder.h"

namespace testkit {

FieldEncoder& FieldEncoder::Bits(std::uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) {
        if (used_ == 8) {
            bytes_.push_back(0);
            used_ = 0;
        }
        if (((value >> i) & 1U) != 0) {
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (0x80U >> used_));
        }
        ++used_;
    }
    return *this;
}

FieldEncoder& FieldEncoder::Field(std::int32_t value, const unsigned (&widths)[4]) {
    if (value == 0) {
        return Bits(0, 1);
    }
    for (unsigned choice = 0; choice < 4; ++choice) {
        const unsigned width = widths[choice];
        const std::int64_t low = -(std::int64_t{1} << (width - 1));
        const std::int64_t high = (std::int64_t{1} << (width - 1)) - 1;
        // Width 5 holds -16 to 15, so Field16(5) writes 1, 00, 00101, the byte 0x85, and 16 moves
        // on to 8 bits. The last choice takes whatever is left and cuts it to its width.
        if ((value >= low && value <= high) || choice == 3) {
            // Shifting a 32-bit value by 32 is undefined, hence the separate mask.
            const std::uint32_t mask = width == 32 ? 0xFFFFFFFFU : (1U << width) - 1;
            return Bits(1, 1).Bits(choice, 2).Bits(static_cast<std::uint32_t>(value) & mask, width);
        }
    }
    return *this;
}

FieldEncoder& FieldEncoder::Field16(std::int32_t value) {
    static constexpr unsigned Widths[4] = {5, 8, 13, 16};
    return Field(value, Widths);
}

FieldEncoder& FieldEncoder::Field32(std::int32_t value) {
    static constexpr unsigned Widths[4] = {6, 11, 21, 32};
    return Field(value, Widths);
}

FieldEncoder& FieldEncoder::Text(std::string_view text) {
    // Abandons the rest of a started byte, whose bits are already zero, and makes the next field
    // start after the text.
    used_ = 8;
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    if ((text.size() + 1) % 2 != 0) {
        bytes_.push_back(0);
    }
    return *this;
}

} // namespace testkit

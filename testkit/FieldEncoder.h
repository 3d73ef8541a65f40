#pragma once

// Writes the field encoding of packed object data (TTAB 9 and 10, TATT, CARR): per field a bit
// 0 for the value 0, else 1, two bits choosing the narrowest width that holds the value
// (16-bit fields 5, 8, 13, 16 bits; 32-bit fields 6, 11, 21, 32), then the value; most
// significant bit first. Texts start at a whole byte, end with a zero and are padded to even.

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <string_view>

namespace testkit {

class FieldEncoder {
public:
    FieldEncoder& Field16(std::int32_t value);
    FieldEncoder& Field32(std::int32_t value);
    FieldEncoder& Text(std::string_view text);
    // The raw bits of a value of this width, for fixtures that break the encoding.
    FieldEncoder& Bits(std::uint32_t value, unsigned count);

    // The bytes, the last one filled up with zero bits.
    [[nodiscard]] Bytes Data() const { return bytes_; }

private:
    FieldEncoder& Field(std::int32_t value, const unsigned (&widths)[4]);

    Bytes bytes_;
    unsigned used_ = 8; // bits used of the last byte
};

} // namespace testkit

/*
 * Appends numbers, text and raw bytes to one growing vector, the numbers in a chosen byte order.
 * Each multi-byte writer is built from the narrower ones down to U8, and each append returns the
 * writer so calls can be chained.
 */
#include "testkit/ByteWriter.h"

#include <algorithm>

namespace testkit {

ByteWriter& ByteWriter::U8(std::uint32_t value) {
    // The mask lets the wider writers pass shifted values uncut: U16LE(0x1234) stores 34 12, U16BE
    // stores 12 34.
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    return *this;
}

ByteWriter& ByteWriter::U16LE(std::uint32_t value) {
    return U8(value).U8(value >> 8U);
}

ByteWriter& ByteWriter::U32LE(std::uint32_t value) {
    return U16LE(value).U16LE(value >> 16U);
}

ByteWriter& ByteWriter::U16BE(std::uint32_t value) {
    return U8(value >> 8U).U8(value);
}

ByteWriter& ByteWriter::U32BE(std::uint32_t value) {
    return U16BE(value >> 16U).U16BE(value);
}

ByteWriter& ByteWriter::Fixed(std::string_view text, std::size_t width) {
    const std::size_t used = std::min(text.size(), width);
    Text(text.substr(0, used));
    return Zeros(width - used);
}

ByteWriter& ByteWriter::Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ByteWriter& ByteWriter::Raw(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Zeros(std::size_t count) {
    bytes_.insert(bytes_.end(), count, std::uint8_t{0});
    return *this;
}

} // namespace testkit

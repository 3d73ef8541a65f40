/*
 * Decodes numbers and text from a byte span by moving one shared read position through it. The
 * fixed-width reads go through ReadNumber and then Bytes, which clips the request to what remains
 * and records a shortfall. The position therefore stays within the span, and callers can read a
 * whole structure first and ask Exhausted() once at the end.
 */
#include "iff/ByteReader.h"

#include <algorithm>

void ByteReader::Seek(std::size_t position) {
    if (position > bytes_.size()) {
        position_ = bytes_.size();
        exhausted_ = true;
        return;
    }
    // The exhausted flag is left as it is, so seeking back after a short read does not clear it.
    position_ = position;
}

void ByteReader::Skip(std::size_t count) {
    (void)Bytes(count);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
    const std::size_t taken = std::min(count, Remaining());
    if (taken < count) {
        exhausted_ = true;
    }
    const auto result = bytes_.subspan(position_, taken);
    position_ += taken;
    return result;
}

std::span<const std::uint8_t> ByteReader::UntilNul() {
    const auto rest = bytes_.subspan(position_);
    const auto nul = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    const auto length = static_cast<std::size_t>(nul - rest.begin());
    position_ += length;
    if (nul == rest.end()) {
        exhausted_ = true;
    } else {
        // Steps over the NUL so that the next read starts behind it; the returned bytes leave it
        // out.
        ++position_;
    }
    return rest.first(length);
}

std::uint64_t ByteReader::ReadNumber(std::size_t width, bool bigEndian) {
    const auto field = Bytes(width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Shifts count from the requested width, so missing bytes become zeros in their own
        // places: a 4-byte big-endian read with only 12 34 left gives 0x12340000.
        const std::size_t shift = bigEndian ? width - 1 - i : i;
        value |= static_cast<std::uint64_t>(field[i]) << (8U * shift);
    }
    return value;
}

std::uint8_t ByteReader::U8() {
    return static_cast<std::uint8_t>(ReadNumber(1, false));
}
std::uint16_t ByteReader::U16LE() {
    return static_cast<std::uint16_t>(ReadNumber(2, false));
}
std::uint32_t ByteReader::U32LE() {
    return static_cast<std::uint32_t>(ReadNumber(4, false));
}
std::uint16_t ByteReader::U16BE() {
    return static_cast<std::uint16_t>(ReadNumber(2, true));
}
std::uint32_t ByteReader::U32BE() {
    return static_cast<std::uint32_t>(ReadNumber(4, true));
}

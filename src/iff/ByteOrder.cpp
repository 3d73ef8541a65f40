/*
 * Reads integers of up to eight bytes in either byte order, and text from fields that a zero byte
 * may end early.
 */
#include "iff/ByteOrder.h"

#include <algorithm>

namespace {

// Bytes beyond the span count as absent; callers always pass at least n bytes.
std::int64_t Accumulate(std::span<const std::uint8_t> bytes, int n, bool bigEndian) {
    // More than eight bytes would shift past the 64-bit result.
    if (n > 8) {
        return -1;
    }
    std::uint64_t result = 0;
    const auto count =
        std::min<std::size_t>(n > 0 ? static_cast<std::size_t>(n) : 0U, bytes.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The lowest byte is taken first: 01 02 gives 258 big-endian and 513 little-endian.
        const std::size_t index = bigEndian ? count - 1 - i : i;
        result |= static_cast<std::uint64_t>(bytes[index]) << (8U * i);
    }
    return static_cast<std::int64_t>(result);
}

} // namespace

std::int64_t LittleEndianToInt(std::span<const std::uint8_t> bytes, int n) {
    return Accumulate(bytes, n, false);
}

std::int64_t BigEndianToInt(std::span<const std::uint8_t> bytes, int n) {
    return Accumulate(bytes, n, true);
}

std::string FieldText(std::span<const std::uint8_t> field) {
    // Without a zero byte the whole field is the text.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return {field.begin(), end};
}

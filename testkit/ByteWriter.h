#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace testkit {

using Bytes = std::vector<std::uint8_t>;

// Appends fields byte by byte, so a fixture shows exactly the bytes it depends on.
class ByteWriter {
public:
    ByteWriter& U8(std::uint32_t value);
    ByteWriter& U16LE(std::uint32_t value);
    ByteWriter& U32LE(std::uint32_t value);
    ByteWriter& U16BE(std::uint32_t value);
    ByteWriter& U32BE(std::uint32_t value);
    // The text's bytes, then NULs up to `width`; a longer text is cut to `width`.
    ByteWriter& Fixed(std::string_view text, std::size_t width);
    // The text's bytes without a terminator.
    ByteWriter& Text(std::string_view text);
    ByteWriter& Raw(std::span<const std::uint8_t> bytes);
    ByteWriter& Zeros(std::size_t count);

    [[nodiscard]] std::size_t Size() const { return bytes_.size(); }
    [[nodiscard]] const Bytes& Data() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace testkit

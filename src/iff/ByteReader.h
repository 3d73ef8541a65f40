#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A read position over a span of bytes that can never move past its end.
// A read that needs more bytes than remain consumes what is left and yields 0 for the
// missing bytes; `Exhausted()` then tells the caller the data ran out.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t Position() const { return position_; }
    [[nodiscard]] std::size_t Size() const { return bytes_.size(); }
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - position_; }
    [[nodiscard]] bool AtEnd() const { return position_ >= bytes_.size(); }
    [[nodiscard]] bool Has(std::size_t count) const { return count <= Remaining(); }
    // True once a read or skip asked for more bytes than there were.
    [[nodiscard]] bool Exhausted() const { return exhausted_; }

    // Moves to an absolute position; a position past the end moves to the end and exhausts.
    void Seek(std::size_t position);
    void Skip(std::size_t count);

    std::uint8_t U8();
    std::uint16_t U16LE();
    std::uint32_t U32LE();
    std::int32_t I32LE() { return static_cast<std::int32_t>(U32LE()); }
    std::uint16_t U16BE();
    std::uint32_t U32BE();
    std::int32_t I32BE() { return static_cast<std::int32_t>(U32BE()); }

    // The next `count` bytes, or fewer when the span ends first.
    std::span<const std::uint8_t> Bytes(std::size_t count);
    // Bytes up to a NUL (consumed, not returned), or to the end of the span.
    std::span<const std::uint8_t> UntilNul();

private:
    std::uint64_t ReadNumber(std::size_t width, bool bigEndian);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool exhausted_ = false;
};

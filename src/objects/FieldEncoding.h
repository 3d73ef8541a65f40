#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The packed form of TTAB (versions 9 and 10), TATT and CARR data: fields in bits, the most
// significant bit of each byte first. Each field starts with one bit: 0 means the value is 0;
// 1 is followed by two bits choosing the width of the value that follows, sign-extended:
// 5, 8, 13 or 16 bits for a 16-bit field, 6, 11, 21 or 32 bits for a 32-bit one. Texts start
// at the next whole byte, end with a zero byte and are padded to an even length.
class FieldDecoder {
public:
    explicit FieldDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Nothing once the bits run out; every later read then yields nothing too.
    std::optional<std::int32_t> Field16() { return Field(Widths16); }
    std::optional<std::int32_t> Field32() { return Field(Widths32); }
    std::optional<std::string> Text();

    // The bytes begun so far: where a row says the reading stopped.
    [[nodiscard]] std::size_t BytesUsed() const { return (bit_ + 7) / 8; }
    [[nodiscard]] bool Failed() const { return failed_; }

private:
    using Widths = std::uint8_t[4];
    static constexpr Widths Widths16 = {5, 8, 13, 16};
    static constexpr Widths Widths32 = {6, 11, 21, 32};

    std::optional<std::int32_t> Field(const Widths& widths);
    // The next `count` bits (at most 32) as an unsigned number.
    std::optional<std::uint32_t> Bits(unsigned count);

    std::span<const std::uint8_t> bytes_;
    std::size_t bit_ = 0;
    bool failed_ = false;
};

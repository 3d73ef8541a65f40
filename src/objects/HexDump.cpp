/*
 * Cuts a chunk's body into rows of hex and text on request, and turns byte ranges into text, C
 * source or numbers. Row relies on RowCount to reject rows past the end and on Range to shorten
 * the last one. ReadValues stands apart from the rows: it builds an integer from the range in each
 * byte order, then words it as unsigned, signed and, for 4 bytes, float.
 */
#include "objects/HexDump.h"

#include "objects/FieldText.h"

#include <algorithm>
#include <bit>

HexDump::HexDump(ChunkBody body, std::int64_t fileOffset)
    : body_(std::move(body)), fileOffset_(fileOffset) {}

// A missing body counts as an empty one, so sizes, ranges and rows need no null test of their own.
std::span<const std::uint8_t> HexDump::Bytes() const {
    if (!body_) {
        return {};
    }
    return {body_->data(), body_->size()};
}

namespace {

// A width of 0 becomes 1, which keeps RowCount from dividing by zero.
std::size_t AtLeastOne(std::size_t bytesPerRow) {
    return std::max<std::size_t>(bytesPerRow, 1);
}

} // namespace

std::size_t HexDump::RowCount(std::size_t bytesPerRow) const {
    bytesPerRow = AtLeastOne(bytesPerRow);
    // Rounds up without adding to the size first, which could overflow: 33 bytes at 16 a row give
    // 2 + 1 = 3 rows, 32 give 2.
    return Size() / bytesPerRow + (Size() % bytesPerRow != 0 ? 1 : 0);
}

std::span<const std::uint8_t> HexDump::Range(std::size_t offset, std::size_t count) const {
    const auto bytes = Bytes();
    // Tested before the subtraction below, which would wrap for an offset past the end. With 20
    // bytes, offset 16 and count 16 give the last 4.
    if (offset >= bytes.size()) {
        return {};
    }
    return bytes.subspan(offset, std::min(count, bytes.size() - offset));
}

HexRow HexDump::Row(std::size_t row, std::size_t bytesPerRow) const {
    bytesPerRow = AtLeastOne(bytesPerRow);
    // Also keeps the product below in range: a row that exists starts before the end of the body.
    if (row >= RowCount(bytesPerRow)) {
        return {};
    }
    const std::size_t offset = row * bytesPerRow;
    const auto bytes = Range(offset, bytesPerRow);
    return {.Offset = offset,
            .FileOffset = FileOffset(offset),
            .Hex = HexBytes(bytes),
            .Text = ShownText(bytes)};
}

// One character for each byte, so a character's place in the text is its byte's place in the row.
std::string ShownText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        text.push_back(IsPrintingByte(byte) ? static_cast<char>(byte) : '.');
    }
    return text;
}

std::string CArrayText(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t PerLine = 12;
    std::string text = "const unsigned char bytes[" + std::to_string(bytes.size()) + "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes 0, 12, 24 and so on start a line; the others follow a space. The last byte gets no
        // comma.
        text += i % PerLine == 0 ? "\n    " : " ";
        text += "0x" + HexDigits(bytes[i], 2) + (i + 1 < bytes.size() ? "," : "");
    }
    text += "\n};\n";
    return text;
}

bool IsPrintingByte(std::uint8_t byte) {
    // Controls, DEL, the five bytes the code page leaves undefined, the no-break space and the
    // soft hyphen (neither shows as a mark of its own).
    switch (byte) {
    case 0x7F:
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
    case 0xA0:
    case 0xAD:
        return false;
    default:
        return byte >= 0x20;
    }
}

namespace {

// The range's bytes as an unsigned number in either byte order.
std::uint32_t NumberOf(std::span<const std::uint8_t> range, bool bigEndian) {
    // Bytes 34 12 give 0x1234 = 4660 in little-endian order and 0x3412 = 13330 in big-endian. The
    // range may hold at most 4 bytes, since a longer one would shift past the 32 bits.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < range.size(); ++i) {
        const std::size_t shift = bigEndian ? range.size() - 1 - i : i;
        value |= static_cast<std::uint32_t>(range[i]) << (8U * shift);
    }
    return value;
}

// The unsigned number read as a two's-complement number of `bits` bits.
std::int64_t Signed(std::uint32_t value, std::size_t bits) {
    // Flipping the top bit and subtracting its weight extends the sign: for 8 bits, 0xFF becomes
    // 0x7F = 127, less 128 is -1, while 0x7F becomes 255 - 128 = 127. `value` must have no bits
    // above `bits`. The 64-bit arithmetic leaves room for the 32-bit case.
    const std::uint64_t top = std::uint64_t{1} << (bits - 1);
    return static_cast<std::int64_t>(value ^ top) - static_cast<std::int64_t>(top);
}

// `order` brings its own trailing space, so an empty one gives "8-bit unsigned".
void AddIntegers(std::vector<ValueReading>& readings, std::span<const std::uint8_t> range,
                 const std::string& order, bool bigEndian) {
    const std::size_t bits = 8 * range.size();
    const std::uint32_t value = NumberOf(range, bigEndian);
    const std::string prefix = Decimal(static_cast<std::int64_t>(bits)) + "-bit " + order;
    readings.push_back({prefix + "unsigned", Decimal(value)});
    readings.push_back({prefix + "signed", Decimal(Signed(value, bits))});
}

} // namespace

// One byte has no byte order and gives 2 readings, two bytes give 4, and four bytes give 6 with
// the floats.
std::vector<ValueReading> ReadValues(std::span<const std::uint8_t> range) {
    std::vector<ValueReading> readings;
    switch (range.size()) {
    case 1:
        AddIntegers(readings, range, "", false);
        break;
    case 2:
        AddIntegers(readings, range, "little-endian ", false);
        AddIntegers(readings, range, "big-endian ", true);
        break;
    case 4:
        AddIntegers(readings, range, "little-endian ", false);
        AddIntegers(readings, range, "big-endian ", true);
        // The integer is assembled first and its bits then taken as a float: 00 00 C0 3F gives
        // 0x3FC00000, which is 1.5.
        readings.push_back({"32-bit float little-endian",
                            FloatText(std::bit_cast<float>(NumberOf(range, false)))});
        readings.push_back(
            {"32-bit float big-endian", FloatText(std::bit_cast<float>(NumberOf(range, true)))});
        break;
    default:
        break;
    }
    return readings;
}

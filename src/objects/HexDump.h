#pragma once

#include "iff/ChunkRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One row of the hex view: 16 bytes (or as many as the view fits), fewer in the last row.
struct HexRow {
    std::size_t Offset = 0;      // of the first byte, from the start of the body
    std::int64_t FileOffset = 0; // of the first byte, in the file
    std::string Hex{};           // "4A 00 FF ...", a space between bytes
    std::string Text{}; // one character a byte: printing Windows-1252 bytes as stored, others '.'

    bool operator==(const HexRow&) const = default;
};

// The rows of a body as the hex view shows them, each made when it is asked for, so a view
// of a large body only ever holds the rows on screen. Copies share the body.
class HexDump {
public:
    // The width of a row unless a view asks for another.
    static constexpr std::size_t BytesPerRow = 16;

    // `fileOffset` is where the body starts in the file (the chunk's data offset).
    explicit HexDump(ChunkBody body, std::int64_t fileOffset = 0);

    // How many bytes the body holds.
    [[nodiscard]] std::size_t Size() const { return Bytes().size(); }
    // Rows of `bytesPerRow` bytes (at least 1) that hold the body.
    [[nodiscard]] std::size_t RowCount(std::size_t bytesPerRow = BytesPerRow) const;
    // Where the byte at `offset` from the body's start lies in the file.
    [[nodiscard]] std::int64_t FileOffset(std::size_t offset) const {
        return fileOffset_ + static_cast<std::int64_t>(offset);
    }
    // Row `row`; an empty row past the last one.
    [[nodiscard]] HexRow Row(std::size_t row, std::size_t bytesPerRow = BytesPerRow) const;
    // Up to `count` bytes from `offset`, fewer where the body ends first.
    [[nodiscard]] std::span<const std::uint8_t> Range(std::size_t offset, std::size_t count) const;

private:
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const;

    ChunkBody body_;
    std::int64_t fileOffset_;
};

// Whether the hex view shows a byte as itself: a Windows-1252 character that prints.
bool IsPrintingByte(std::uint8_t byte);

// The bytes as the text column shows them: printing bytes as stored, others '.'.
std::string ShownText(std::span<const std::uint8_t> bytes);
// The bytes as a C array to paste into a program: 12 to a line.
std::string CArrayText(std::span<const std::uint8_t> bytes);

// One reading of a selected byte range: what it is read as, and the value.
struct ValueReading {
    std::string Kind; // "16-bit little-endian unsigned", "32-bit float big-endian", ...
    std::string Value;

    bool operator==(const ValueReading&) const = default;
};

// What a selected range reads as. A range of 1 byte reads as an 8-bit integer, 2 bytes as a
// 16-bit and 4 bytes as a 32-bit integer or float, each unsigned and signed, little- and
// big-endian; a range of any other length has no reading.
std::vector<ValueReading> ReadValues(std::span<const std::uint8_t> range);

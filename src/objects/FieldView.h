#pragma once

#include "iff/ByteReader.h"
#include "objects/FieldText.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The chunk a row names, for the window to select on a double-click.
struct ChunkLink {
    std::string Type; // in capitals, as types are told apart: "DGRP", "BHAV", ...
    std::int32_t Id = 0;
    // Set for an object's GUID: the link selects the OBJD chunk holding this GUID, whatever
    // its chunk ID, and `Id` is not used.
    std::optional<std::uint32_t> Guid{};

    bool operator==(const ChunkLink&) const = default;
};

// One row of a field view: the grid's field, value and meaning columns. Texts are 8-bit as
// stored (Windows-1252), as in the string tables; the window turns them into its own encoding.
struct FieldRow {
    std::string Field;
    std::string Value;
    std::string Meaning{};
    // The layout of this field is not certain; the value then ends with the stored bytes in
    // brackets, so the reading can be checked against them.
    bool Unverified = false;
    std::optional<ChunkLink> Link{};

    bool operator==(const FieldRow&) const = default;
};

using FieldRows = std::vector<FieldRow>;

// The row of an object's GUID: the number in hex, linking to the OBJD chunk holding it.
FieldRow GuidRow(std::string field, std::uint32_t guid);

// What ends the meaning of a row whose layout is not certain, wherever the row is shown.
inline constexpr std::string_view UnverifiedMark = "(unverified)";

// The row's meaning as shown: a marked row's ends with the mark.
inline std::string ShownMeaning(const FieldRow& row) {
    if (!row.Unverified) {
        return row.Meaning;
    }
    return row.Meaning.empty() ? std::string(UnverifiedMark)
                               : row.Meaning + " " + std::string(UnverifiedMark);
}

// The field name of the row that ends a view whose body stopped inside a field, and of the
// row that shows the bytes after the last field.
inline constexpr std::string_view CutShortField = "cut short";
inline constexpr std::string_view UnreadField = "unread bytes";

// Reads the fields of one body and collects their rows. A field is read only when the body
// holds it whole; the first one it does not hold adds a "cut short" row naming it, and every
// read after that yields nothing. So a view shows the rows of the fields present, then says
// where the body ended, and a loop over a count read from the file ends with the body.
class FieldView {
public:
    explicit FieldView(std::span<const std::uint8_t> body) : reader_(body) {}

    // The next `width` bytes; nothing when the body holds fewer (the view is then cut).
    std::optional<std::span<const std::uint8_t>> Take(std::size_t width, std::string_view field);
    std::optional<std::uint8_t> U8(std::string_view field);
    std::optional<std::uint16_t> U16(std::string_view field);
    std::optional<std::int16_t> I16(std::string_view field);
    std::optional<std::uint32_t> U32(std::string_view field);
    std::optional<float> F32(std::string_view field);
    // Bytes up to a zero byte, which is consumed; a text the body ends inside cuts the view.
    std::optional<std::string> Text(std::string_view field);

    // A text ended by a zero byte and, when the two take an odd number of bytes, one pad byte
    // of this value after them (when the body holds it).
    std::optional<std::string> PaddedText(std::string_view field, std::uint8_t pad);
    // A text after its length in 7-bit groups, low group first, the high bit of each byte
    // saying another follows ("B2 31" is 6322).
    std::optional<std::string> CountedText(std::string_view field);

    // Steps over every byte of this value at the read position.
    void SkipBytes(std::uint8_t value);
    // Steps over one byte of this value when the read position is odd: the pad that keeps a
    // text of odd length from moving the fields after it off even places.
    void SkipEvenPad(std::uint8_t value);

    // The bytes from the read position to the end, not taken; Skip takes them (at most all).
    [[nodiscard]] std::span<const std::uint8_t> Rest() const;
    void Skip(std::size_t count);

    // The bytes of the last field read, for the stored form beside an unverified reading.
    [[nodiscard]] std::span<const std::uint8_t> LastBytes() const { return last_; }
    [[nodiscard]] std::size_t Position() const { return reader_.Position(); }
    [[nodiscard]] bool AtEnd() const { return reader_.AtEnd(); }
    [[nodiscard]] bool Cut() const { return cut_; }
    // No further rows fit (MaxFieldRows); loops over records stop here.
    [[nodiscard]] bool Full() const;
    // Whether a loop over the records a count announces goes on: the view is not cut and rows
    // still fit. A record the body does not hold cuts the view, so the loop ends with the body.
    [[nodiscard]] bool More() const { return !cut_ && !Full(); }

    void Add(FieldRow row);
    // A row whose layout is not certain: marked, with the stored bytes of the last field read
    // after its value.
    void AddUnverified(FieldRow row);

    // Read a 32-bit field into a row of its own, plainly or marked unverified; false once the
    // body has ended.
    bool AddNumber(std::string field, Reading reading);
    bool AddUncertainNumber(std::string field, Reading reading);

    // The rows, after one for the bytes no field took (unless the view was cut).
    FieldRows Finish();

private:
    void CutAt(std::string_view field);

    ByteReader reader_;
    std::span<const std::uint8_t> last_;
    FieldRows rows_;
    bool cut_ = false;
};

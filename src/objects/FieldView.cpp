/*
 * Each typed read here goes through Take or Text, which hand out bytes only while the body holds
 * the field whole. The first failure goes to CutAt, which sets `cut_`, and from then on the reads
 * return nothing and the skips do nothing. A successful read leaves its bytes in `last_`, so a row
 * marked unverified has to be added before the next field is read. Finish comes last, as it moves
 * the rows out.
 */
#include "objects/FieldView.h"

#include "iff/Limits.h"
#include "objects/FieldText.h"

#include <algorithm>
#include <bit>

namespace {

// The unread bytes a row shows; the hex view shows them all.
constexpr std::size_t ShownUnreadBytes = 32;

} // namespace

FieldRow GuidRow(std::string field, std::uint32_t guid) {
    return {.Field = std::move(field),
            .Value = Hex(guid, 8),
            .Meaning = "selects the OBJD chunk with this GUID",
            .Link = ChunkLink{.Type = "OBJD", .Guid = guid}};
}

// A field that doesn't fit consumes nothing, so the read position stays at its first byte. `last_`
// changes only on success.
std::optional<std::span<const std::uint8_t>> FieldView::Take(std::size_t width,
                                                             std::string_view field) {
    if (cut_) {
        return std::nullopt;
    }
    if (!reader_.Has(width)) {
        CutAt(field);
        return std::nullopt;
    }
    last_ = reader_.Bytes(width);
    return last_;
}

std::optional<std::uint8_t> FieldView::U8(std::string_view field) {
    const auto bytes = Take(1, field);
    if (!bytes) {
        return std::nullopt;
    }
    return (*bytes)[0];
}

std::optional<std::uint16_t> FieldView::U16(std::string_view field) {
    const auto bytes = Take(2, field);
    if (!bytes) {
        return std::nullopt;
    }
    return U16Of(*bytes);
}

// The same 16 bits read as two's complement: a stored 0xFFFE gives -2.
std::optional<std::int16_t> FieldView::I16(std::string_view field) {
    const auto value = U16(field);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

std::optional<std::uint32_t> FieldView::U32(std::string_view field) {
    const auto bytes = Take(4, field);
    if (!bytes) {
        return std::nullopt;
    }
    return U32Of(*bytes);
}

// The bits are reinterpreted, not converted: a stored 0x3FC00000 gives 1.5.
std::optional<float> FieldView::F32(std::string_view field) {
    const auto value = U32(field);
    if (!value) {
        return std::nullopt;
    }
    return std::bit_cast<float>(*value);
}

std::optional<std::string> FieldView::Text(std::string_view field) {
    if (cut_) {
        return std::nullopt;
    }
    const std::size_t start = reader_.Position();
    const auto bytes = reader_.UntilNul();
    if (reader_.Exhausted()) {
        // The search for the zero byte has run to the end of the body; going back leaves the
        // position at the start of the text, as a failed Take does.
        reader_.Seek(start);
        CutAt(field);
        return std::nullopt;
    }
    last_ = bytes;
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> FieldView::PaddedText(std::string_view field, std::uint8_t pad) {
    const std::size_t start = reader_.Position();
    auto text = Text(field);
    // Oddness is counted from the start of this text, not of the body: "ab" and its zero byte take
    // 3 bytes, so a pad is looked for; "abc" takes 4 and has none.
    if (text && (reader_.Position() - start) % 2 != 0 && reader_.Has(1)) {
        const std::size_t end = reader_.Position();
        if (reader_.U8() != pad) {
            // Another value is not a pad but the first byte of what follows, so it is given back.
            reader_.Seek(end);
        }
    }
    return text;
}

std::optional<std::string> FieldView::CountedText(std::string_view field) {
    // Five groups hold any 32-bit length; a longer one is more than any body holds anyway.
    constexpr int MostGroups = 5;
    std::uint64_t length = 0;
    for (int group = 0; group < MostGroups; ++group) {
        const auto byte = U8(field);
        if (!byte) {
            return std::nullopt;
        }
        // Seven bits a byte, low group first: B2 31 gives 0x32 + (0x31 << 7) = 50 + 6272 = 6322.
        // Five groups make up to 35 bits, hence the 64-bit sum.
        length |= std::uint64_t{*byte & 0x7FU} << (7U * static_cast<unsigned>(group));
        if ((*byte & 0x80U) == 0) {
            // This Take also replaces `last_`, which held a single length byte, with the bytes of
            // the text.
            const auto bytes = Take(static_cast<std::size_t>(length), field);
            return bytes ? std::optional<std::string>(std::in_place, bytes->begin(), bytes->end())
                         : std::nullopt;
        }
    }
    // The fifth byte still announces another, so the length is given up and the view ends as if
    // the body had.
    CutAt(field);
    return std::nullopt;
}

void FieldView::SkipBytes(std::uint8_t value) {
    while (!cut_ && reader_.Has(1)) {
        const std::size_t start = reader_.Position();
        if (reader_.U8() != value) {
            // The first byte of another value belongs to the next field and is put back.
            reader_.Seek(start);
            return;
        }
    }
}

std::span<const std::uint8_t> FieldView::Rest() const {
    if (cut_) {
        return {};
    }
    // A copy of the reader moves to the end, so the view's own position stays where it is.
    ByteReader ahead = reader_;
    return ahead.Bytes(ahead.Remaining());
}

void FieldView::Skip(std::size_t count) {
    if (!cut_) {
        // Limited to what is left, so skipping too much ends at the end of the body and doesn't
        // cut the view.
        reader_.Skip(std::min(count, reader_.Remaining()));
    }
}

// Unlike PaddedText, this goes by the position in the whole body: at byte 7 one pad byte is taken,
// at byte 8 none. The read stands last in the condition so that no byte is consumed unless the
// other tests hold.
void FieldView::SkipEvenPad(std::uint8_t value) {
    const std::size_t start = reader_.Position();
    if (!cut_ && start % 2 != 0 && reader_.Has(1) && reader_.U8() != value) {
        reader_.Seek(start);
    }
}

bool FieldView::Full() const {
    return static_cast<std::int64_t>(rows_.size()) >= MaxFieldRows;
}

// A row past the limit is dropped without a sign to the caller; loops over records ask More or
// Full to stop early.
void FieldView::Add(FieldRow row) {
    if (!Full()) {
        rows_.push_back(std::move(row));
    }
}

// Call it right after reading the field, since the brackets show whatever was read last: a 32-bit
// 5 becomes "5 [05 00 00 00]".
void FieldView::AddUnverified(FieldRow row) {
    row.Value += " [" + HexBytes(last_) + "]";
    row.Unverified = true;
    Add(std::move(row));
}

// The name is lent to the read, which needs it for a cut, and only then moved into the row. True
// means the field was read, even if the row was dropped because the view is full.
bool FieldView::AddNumber(std::string field, Reading reading) {
    const auto value = U32(field);
    if (value) {
        Add({.Field = std::move(field), .Value = NumberText(*value, reading)});
    }
    return value.has_value();
}

bool FieldView::AddUncertainNumber(std::string field, Reading reading) {
    const auto value = U32(field);
    if (value) {
        AddUnverified({.Field = std::move(field), .Value = NumberText(*value, reading)});
    }
    return value.has_value();
}

void FieldView::CutAt(std::string_view field) {
    cut_ = true;
    // Added directly, not through Add, so the reader learns where the body ended even when the
    // rows are full. Callers get here only while the view is not yet cut, so there is one such row
    // at most.
    rows_.push_back(
        {.Field = std::string(CutShortField),
         .Value = "the body ends at byte " + Decimal(static_cast<std::int64_t>(reader_.Size())),
         .Meaning = "before " + std::string(field)});
}

FieldRows FieldView::Finish() {
    if (!cut_ && !reader_.AtEnd()) {
        // Count and start are taken before the next read moves the position.
        const std::size_t count = reader_.Remaining();
        const std::size_t start = reader_.Position();
        const auto shown = reader_.Bytes(ShownUnreadBytes);
        // Goes past the row limit like the row of a cut. The two exclude each other, so a view
        // holds at most one row more than the limit.
        rows_.push_back({.Field = std::string(UnreadField),
                         .Value = HexBytes(shown) + (count > shown.size() ? " ..." : ""),
                         .Meaning = Decimal(static_cast<std::int64_t>(count)) +
                                    " bytes from byte " +
                                    Decimal(static_cast<std::int64_t>(start)) +
                                    (Full() ? ", after the last row shown" : "")});
    }
    return std::move(rows_);
}

/*
 * Turns typed text into bytes or an offset and finds a byte sequence in a body. Both parsers
 * accept the whole text or nothing, so a typing slip doesn't become a search for something else.
 * FindBytes splits the possible match starts at `from`, searches the side lying in the asked
 * direction, then the other side, and reports whether it had to wrap.
 */
#include "objects/HexSearch.h"

#include <algorithm>
#include <limits>

namespace {

std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only. Bytes from 0x80 up stay as they are, so accented letters of the code
// page still differ by case.
std::uint8_t Folded(std::uint8_t byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<std::uint8_t>(byte - 'A' + 'a') : byte;
}

} // namespace

// Digits pair up with or without spaces between the bytes: "4A 00FF" gives 4A, 00, FF. "4 A", a
// single digit left over, a "0x" prefix and text with no digits give nothing.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // The first digit of a byte while its second is to come.
    constexpr int NoDigit = -1;
    int high = NoDigit;
    for (const char c : text) {
        if (IsSpace(c)) {
            // A space may only come between bytes.
            if (high != NoDigit) {
                return std::nullopt;
            }
            continue;
        }
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        if (high != NoDigit) {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + *digit));
            high = NoDigit;
        } else {
            high = *digit;
        }
    }
    if (high != NoDigit || bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

// Spaces around the number and one "0x" are dropped; a space inside it, or a prefix with no digits
// after it, gives nothing.
std::optional<std::uint64_t> ParseHexOffset(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = HexDigitValue(c);
        // Up to this limit, times 16 plus a digit of 15 still fits in 64 bits. Sixteen F digits
        // are accepted and a seventeenth is refused, while leading zeros don't count.
        if (!digit || value > std::numeric_limits<std::uint64_t>::max() / 16) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(*digit);
    }
    return value;
}

std::optional<SearchHit> FindBytes(std::span<const std::uint8_t> bytes,
                                   std::span<const std::uint8_t> needle, std::size_t from,
                                   SearchDirection direction, bool ignoreCase) {
    // An empty needle would match everywhere, and a longer one than the body would make the
    // subtraction below wrap.
    if (needle.empty() || needle.size() > bytes.size()) {
        return std::nullopt;
    }
    const auto same = [ignoreCase](std::uint8_t a, std::uint8_t b) {
        return ignoreCase ? Folded(a) == Folded(b) : a == b;
    };
    // The last place a match can start.
    const std::size_t lastStart = bytes.size() - needle.size();
    // The first or the last match that starts in [begin, end).
    const auto match = [&](std::size_t begin, std::size_t end,
                           bool lastOne) -> std::optional<std::size_t> {
        if (begin >= end) {
            return std::nullopt;
        }
        // Reaches to the end of a match at the last allowed start, end - 1. With 10 bytes, a
        // needle of 3 and starts from 2 up to 7, it takes 7 + 3 - 2 = 8 bytes.
        const auto range = bytes.subspan(begin, end - 1 + needle.size() - begin);
        const auto at =
            lastOne ? std::find_end(range.begin(), range.end(), needle.begin(), needle.end(), same)
                    : std::search(range.begin(), range.end(), needle.begin(), needle.end(), same);
        if (at == range.end()) {
            return std::nullopt;
        }
        return begin + static_cast<std::size_t>(at - range.begin());
    };
    const bool forward = direction == SearchDirection::Forward;
    // Forward, a match at `from` itself counts; backward, only those starting before it. To go on
    // from a hit, pass its offset plus one forward, or the offset itself backward. A `from` past
    // the last start is brought down to just after it.
    const std::size_t split = std::min(from, lastStart + 1);
    const auto ahead = forward ? match(split, lastStart + 1, false) : match(0, split, true);
    if (ahead) {
        return SearchHit{*ahead, false};
    }
    // The starts left over, searched in the same direction. In "abcabc", looking for "abc"
    // backward from 0 finds nothing before it, then wraps to the match at 3. Together the two
    // searches try each start once.
    const auto behind = forward ? match(0, split, false) : match(split, lastStart + 1, true);
    if (behind) {
        return SearchHit{*behind, true};
    }
    return std::nullopt;
}

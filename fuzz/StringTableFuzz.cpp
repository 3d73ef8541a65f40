#include "iff/Limits.h"
#include "tables/LanguageText.h"
#include "tables/StringTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0U) != 0x80U) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> body(data, size);
    const auto entries = ReadStringTable(body);
    // A table never holds more than its 16-bit count (or, in sets, the entry limit), and no
    // text can be longer than the body.
    if (entries.size() >
        static_cast<std::size_t>(std::max<std::int64_t>(0xFFFF, MaxStringTableEntries))) {
        std::abort();
    }
    for (const auto& entry : entries) {
        if (entry.Text.size() + entry.Note.size() > size) {
            std::abort();
        }
    }
    // The entries with their languages are the same entries.
    const auto withLanguages = ReadStringTableLanguages(body);
    if (withLanguages.size() != entries.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!(withLanguages[i].Entry == entries[i])) {
            std::abort();
        }
        // Whatever its code page, a text decodes to UTF-8, and to something when it holds bytes.
        const std::string text = EntryTextUtf8(withLanguages[i]);
        if (text.empty() != entries[i].Text.empty() || !ValidUtf8(text)) {
            std::abort();
        }
    }
    return 0;
}

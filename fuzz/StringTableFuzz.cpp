#include "tables/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> body(data, size);
    const auto entries = ReadStringTable(body);
    // A table never holds more than its 16-bit count, and no text can be longer than the body.
    if (entries.size() > 0xFFFF) {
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
    }
    return 0;
}

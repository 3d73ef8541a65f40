/*
 * Loads the start of a file or archive entry for display and judges whether bytes can be shown as
 * text.
 */
#include "objects/EntryBytes.h"

#include "iff/FileSummary.h"
#include "iff/Limits.h"
#include "objects/HexDump.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

EntryBytes ReadEntryBytes(const FileSpan& span) {
    std::string error;
    auto file = span.Open(&error);
    if (!file) {
        throw FileOpenError(FileOpenErrorText(span.Name(), error));
    }
    const std::int64_t size = file->Size();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(size, MaxEntryBytesShown)));
    // Cuts the buffer to what was really read; the size returned remains that of the whole span.
    bytes.resize(file->ReadAt(0, bytes));
    return {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), size};
}

bool IsPlainText(std::span<const std::uint8_t> bytes) {
    // The test for empty is needed because all_of is true for no bytes.
    return !bytes.empty() && std::ranges::all_of(bytes, [](std::uint8_t byte) {
        return byte == '\t' || byte == '\n' || byte == '\r' || IsPrintingByte(byte);
    });
}

#pragma once

#include "iff/ChunkRecord.h"
#include "iff/FileSpan.h"

#include <cstdint>
#include <span>

// The bytes of a file or an archive entry as the window shows one that is no IFF file.
struct EntryBytes {
    // The first MaxEntryBytesShown bytes at most, as far as the file holds them.
    ChunkBody Bytes;
    // How many bytes the span holds on disk (clipped to the file).
    std::int64_t Size = 0;
};

// Reads the span's bytes. Throws FileOpenError when it cannot be opened.
EntryBytes ReadEntryBytes(const FileSpan& span);

// Whether the bytes read as a text: not empty, and every byte a printing Windows-1252
// character, a tab, a line feed or a carriage return.
bool IsPlainText(std::span<const std::uint8_t> bytes);

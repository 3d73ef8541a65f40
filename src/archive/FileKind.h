#pragma once

#include "iff/FileSpan.h"
#include "iff/ReadableBytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What a file is, told by its first bytes alone, whatever its name.
enum class FileKind {
    Other,
    Iff,        // an IFF 2.5 file of this game, or an IFF 2.0 one (saved houses)
    FarArchive, // the FAR signature; the manifest reader tells which version and variant
    Dbpf,       // another game's package
};

inline constexpr std::string_view FarSignature = "FAR!byAZ";
inline constexpr std::string_view DbpfSignature = "DBPF";

// The bytes a file's kind is told from: the longest signature, the IFF file's.
inline constexpr std::size_t FileKindBytes = 34;

FileKind FileKindOf(std::span<const std::uint8_t> firstBytes);

// The kind of the `length` bytes at `offset` of a file, from one read of at most FileKindBytes
// that stays inside them.
FileKind ReadFileKind(ReadableBytes& file, std::int64_t offset, std::int64_t length);

// The kind of the file the span holds. Throws FileOpenError when it cannot be opened.
FileKind ReadFileKind(const FileSpan& file);

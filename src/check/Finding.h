#pragma once

#include "iff/FileSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a check found, one kind per code.
enum class CheckCode : std::uint8_t {
    NotIff,             // a file with an object extension that is no IFF file
    Damaged,            // a chunk, map, string table, sprite, group or archive entry cut short
    UnknownVersion,     // a chunk of a known type with a version this program does not know
    OnlineForm,         // a chunk in the later online game's form
    DuplicateGuid,      // two objects of different files with one GUID
    MissingObject,      // a house needs an object, wall or floor the folder does not have
    ArchiveInDownloads, // a FAR archive in a Downloads folder, where the game does not read it
    Override,           // a loose file the game reads instead of an archive entry
    Unreadable,         // a file or folder that cannot be read, or is no regular file
};

enum class Severity : std::uint8_t { Note, Warning, Error };

// The chunk a finding is about.
struct FoundChunk {
    std::string Type; // as stored (8-bit)
    std::int32_t Id = 0;
    // Where its header starts in the file the span holds, to open the file at it.
    std::int64_t Offset = 0;

    bool operator==(const FoundChunk&) const = default;
};

struct Finding {
    CheckCode Code = CheckCode::Damaged;
    // The file: a loose file, or an archive and the entry (Where.Entry, as stored) in it.
    FileSpan Where;
    std::optional<FoundChunk> Chunk;
    // One sentence, UTF-8.
    std::string Message;

    [[nodiscard]] Severity Level() const;
};

// "not-iff", "damaged", ...: the code as printed and as the JSON has it.
std::string_view CodeName(CheckCode code);
// "error", "warning", "note".
std::string_view SeverityName(Severity severity);
Severity SeverityOf(CheckCode code);
// Every code, in the order above.
const std::vector<CheckCode>& AllCheckCodes();

// Whether anything was found at warning or above.
bool NeedsAttention(const std::vector<Finding>& findings);

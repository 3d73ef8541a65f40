#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one rule for a name written on disk, for extraction and export alike: what any part of
// a path the program writes may hold on the file systems of Linux and Windows.

// Longest name one part of a path may have on the file systems in use (in bytes).
inline constexpr std::size_t MaxPathPartBytes = 255;

// A byte no file name may hold on the common systems: a control character, DEL, a path
// separator or one of : * ? " < > |.
bool IsForbiddenInFileName(char c);

// Whether Windows takes the name as a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with the
// superscript digits one to three too, in any case): the part before the first dot, without
// trailing spaces.
bool IsReservedDeviceName(std::string_view name);

// The UTF-8 text as one part of a path: every forbidden byte and C1 control character turned
// into '_', the trailing dots and spaces Windows drops itself dropped (so "." and ".." leave
// nothing), a device name given a '_' in front, and cut at a character's end to
// MaxPathPartBytes. Empty when nothing is left. Applied to its own result it changes nothing.
std::string SafePathPart(std::string_view utf8);

// The part `stem` + `suffix`, the stem cut at a character's end where the whole would be
// longer than MaxPathPartBytes, so the suffix always stays.
std::string FittedPart(std::string_view stem, std::string_view suffix);

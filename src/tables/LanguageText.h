#pragma once

#include "tables/StringTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code page the game writes a language's texts in: 932 Japanese, 1250 Polish, 936
// Simplified Chinese, 950 Traditional Chinese, 874 Thai, 949 Korean; 1252 for every other
// language and for texts without one.
int CodePageOf(std::optional<std::uint8_t> language);

// A stored text in UTF-8, decoded with its language's code page (glibc's iconv for all but
// 1252). A byte sequence the code page does not hold becomes U+FFFD, one for each byte, and
// decoding goes on after it; so every stored byte stays accounted for.
std::string LanguageTextToUtf8(std::string_view stored, std::optional<std::uint8_t> language);

// An entry's text and note in UTF-8, each in the code page of the entry's language.
std::string EntryTextUtf8(const LanguageEntry& entry);
std::string EntryNoteUtf8(const LanguageEntry& entry);

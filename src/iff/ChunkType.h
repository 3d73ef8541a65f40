#pragma once

#include "iff/ChunkRecord.h"

#include <string>
#include <string_view>

// The type with its letters a-z in capitals and every other byte as stored: the form in
// which types are told apart, so "Spr2" and "SPR2" are one kind.
std::string UpperCaseType(std::string_view type);

// Whether the record's type, upper-cased, reads `upperType` (which is written in capitals).
// A not-found record has an empty type and never matches.
bool HasChunkType(const CIFFType& chunk, std::string_view upperType);

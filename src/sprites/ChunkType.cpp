/*
 * Compares a record's type with a name in capitals, folding case on the record's side only; the
 * lengths must match too.
 */
#include "sprites/ChunkType.h"

#include <algorithm>
#include <cctype>

bool HasChunkType(const CIFFType& chunk, std::string_view upperType) {
    const auto upper = [](char c) {
        // toupper is undefined for negative values other than EOF, hence the cast.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    return std::equal(chunk.Type.begin(), chunk.Type.end(), upperType.begin(), upperType.end(),
                      [&](char a, char b) { return upper(a) == b; });
}

#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// The language the catalogue shows when none is chosen, and when the chosen one has no texts.
inline constexpr std::uint8_t DefaultLanguage = 1; // US English

// An object's name and description, from its catalogue strings (string 0 the name, string 1
// the description) in one language, in UTF-8 (each decoded in its language's code page).
struct CatalogueStrings {
    std::string Name;
    std::string Description;
    std::vector<std::string> Notes;
};

// The texts of `chunk` (the CTSS named by field 40, `id`, or the not-found record) in
// `language`. A table without language bytes gives its first two entries; one without texts
// in the language falls back to US English, then to its first entries, with a note.
CatalogueStrings ReadCatalogueStrings(const CIFFType& chunk, std::uint16_t id,
                                      std::uint8_t language);

/*
 * Picks a name and a description out of a string table by narrowing its entries to one language
 * and taking the first two that remain. The choice widens in steps, from the wanted language to US
 * English to the entries of the whole table, and a step that had to widen leaves a note. A zero
 * ID, an absent chunk and an empty table return early with empty texts and a note.
 */
#include "catalogue/CatalogueStrings.h"

#include "tables/LanguageText.h"
#include "tables/StringTable.h"

namespace {

// An entry of a table without language bytes is in every language; a language byte of 0
// stands for US English.
bool IsIn(const LanguageEntry& entry, std::uint8_t language) {
    // With no language byte to compare, a plain table passes whole for whichever language is
    // asked, so it does not reach the fallbacks.
    if (!entry.Language) {
        return true;
    }
    // A stored 0 is compared as 1, so it matches a request for 1 but not a request for 0.
    return (*entry.Language == 0 ? DefaultLanguage : *entry.Language) == language;
}

std::vector<const LanguageEntry*> InLanguage(const std::vector<LanguageEntry>& entries,
                                             std::uint8_t language) {
    // The pointers refer into the caller's vector, which must outlive them and stay unchanged.
    std::vector<const LanguageEntry*> chosen;
    for (const LanguageEntry& entry : entries) {
        if (IsIn(entry, language)) {
            chosen.push_back(&entry);
        }
    }
    return chosen;
}

} // namespace

CatalogueStrings ReadCatalogueStrings(const CIFFType& chunk, std::uint16_t id,
                                      std::uint8_t language) {
    CatalogueStrings strings;
    if (id == 0) {
        strings.Notes.emplace_back("no catalogue strings (field 40 is 0)");
        return strings;
    }
    if (!chunk.Data) {
        strings.Notes.push_back("no CTSS " + std::to_string(id));
        return strings;
    }
    const std::vector<LanguageEntry> entries = ReadStringTableLanguages(chunk.Body());
    if (entries.empty()) {
        strings.Notes.push_back("CTSS " + std::to_string(id) + " holds no strings");
        return strings;
    }
    auto chosen = InLanguage(entries, language);
    // Asking for US English skips this step, since the same search has just found nothing.
    if (chosen.empty() && language != DefaultLanguage) {
        chosen = InLanguage(entries, DefaultLanguage);
        // A note is added only on success, so a table with neither language gets just the note of
        // the last fallback.
        if (!chosen.empty()) {
            strings.Notes.push_back("CTSS " + std::to_string(id) + " has no texts in " +
                                    LanguageName(language) + "; US English shown");
        }
    }
    // The table is known not to be empty here, so after this step there is at least one entry and
    // index 0 below is valid. The first two entries may be of different languages.
    if (chosen.empty()) {
        for (const LanguageEntry& entry : entries) {
            chosen.push_back(&entry);
        }
        strings.Notes.push_back("CTSS " + std::to_string(id) + " has no texts in " +
                                LanguageName(language) + "; its first texts shown");
    }
    strings.Name = EntryTextUtf8(*chosen[0]);
    // A single entry is taken as the name, and the description stays empty with a note.
    if (chosen.size() > 1) {
        strings.Description = EntryTextUtf8(*chosen[1]);
    } else {
        strings.Notes.push_back("CTSS " + std::to_string(id) + " holds no description");
    }
    return strings;
}

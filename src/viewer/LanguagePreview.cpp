#include "viewer/PreviewController.h"

#include "platform/StringGrid.h"
#include "tables/LanguageText.h"
#include "tables/StringTable.h"
#include "viewer/DisplayText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

constexpr int PrescribedColumns = 3;
constexpr int LanguageColumn = 3;
constexpr int LanguageColumnWidth = 100;
// The filter's entry for every entry, in the grid as it always was.
constexpr int AllLanguages = -1;
// The filter's entry for every entry with the Language column beside.
constexpr int AllWithLanguages = -2;

// The filter's entries: "All", "All, with languages", then each language of the table. The
// choice stays when the table has it; otherwise "All" is.
void SetLanguageChoices(QComboBox& filter, const std::vector<std::uint8_t>& languages) {
    const int chosen = filter.currentData().isValid() ? filter.currentData().toInt() : AllLanguages;
    const QSignalBlocker quiet(filter);
    filter.clear();
    filter.addItem(QStringLiteral("All"), AllLanguages);
    filter.addItem(QStringLiteral("All, with languages"), AllWithLanguages);
    for (const std::uint8_t language : languages) {
        filter.addItem(QString::fromStdString(LanguageName(language)), int{language});
    }
    filter.setCurrentIndex(std::max(0, filter.findData(chosen)));
}

std::optional<std::uint8_t> ChosenLanguage(const QComboBox& filter) {
    const int chosen = filter.currentData().toInt();
    if (chosen < 0 || chosen > UINT8_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(chosen);
}

} // namespace

void PreviewController::ShowLanguageTable(const std::vector<LanguageEntry>& entries) {
    SetLanguageChoices(*pane_.LanguageFilter, LanguagesOf(entries));
    FillLanguageGrid(entries);
}

void PreviewController::FillLanguageGrid(const std::vector<LanguageEntry>& entries) {
    // Until the user asks for the languages, the table looks as a string table always has.
    const bool withLanguages = pane_.LanguageFilter->currentData().toInt() != AllLanguages;
    pane_.PreviewText->SetColCount(withLanguages ? LanguageColumn + 1 : PrescribedColumns);
    if (withLanguages) {
        pane_.PreviewText->SetColWidth(LanguageColumn, LanguageColumnWidth);
    }
    QStringList index{QStringLiteral("#")};
    QStringList text{QStringLiteral("String")};
    QStringList note{QStringLiteral("Note")};
    QStringList language{QStringLiteral("Language")};
    for (const std::size_t i : EntriesInLanguage(entries, ChosenLanguage(*pane_.LanguageFilter))) {
        const LanguageEntry& entry = entries[i];
        index << QString::number(i);
        text << QString::fromStdString(EntryTextUtf8(entry));
        note << QString::fromStdString(EntryNoteUtf8(entry));
        language << (entry.Language ? QString::fromStdString(LanguageName(*entry.Language))
                                    : QString());
    }
    pane_.PreviewText->SetRowCount(static_cast<int>(index.size()));
    pane_.PreviewText->SetColumn(0, index);
    pane_.PreviewText->SetColumn(1, text);
    pane_.PreviewText->SetColumn(2, note);
    if (withLanguages) {
        pane_.PreviewText->SetColumn(LanguageColumn, language);
    }
}

void PreviewController::ShowChosenLanguage() {
    const CIFFType* chunk = SelectedChunk();
    if (chunk == nullptr || state_.PreviewKind != PreviewKind::Text) {
        return;
    }
    FillLanguageGrid(ReadStringTableLanguages(chunk->Body()));
}

#include "viewer/MainForm.h"

#include "kinds/PreviewControls.h"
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

void TIFFForm::ShowLanguageTable(const std::vector<LanguageEntry>& entries) {
    SetLanguageChoices(*LanguageFilter, LanguagesOf(entries));
    FillLanguageGrid(entries);
    ApplyPreviewControls(Controls::TextLanguages);
}

void TIFFForm::FillLanguageGrid(const std::vector<LanguageEntry>& entries) {
    // Until the user asks for the languages, the table looks as a string table always has.
    const bool withLanguages = LanguageFilter->currentData().toInt() != AllLanguages;
    PreviewText->SetColCount(withLanguages ? LanguageColumn + 1 : PrescribedColumns);
    if (withLanguages) {
        PreviewText->SetColWidth(LanguageColumn, LanguageColumnWidth);
    }
    QStringList index{QStringLiteral("#")};
    QStringList text{QStringLiteral("String")};
    QStringList note{QStringLiteral("Note")};
    QStringList language{QStringLiteral("Language")};
    for (const std::size_t i : EntriesInLanguage(entries, ChosenLanguage(*LanguageFilter))) {
        const LanguageEntry& entry = entries[i];
        index << QString::number(i);
        text << QString::fromStdString(EntryTextUtf8(entry));
        note << QString::fromStdString(EntryNoteUtf8(entry));
        language << (entry.Language ? QString::fromStdString(LanguageName(*entry.Language))
                                    : QString());
    }
    PreviewText->SetRowCount(static_cast<int>(index.size()));
    PreviewText->SetColumn(0, index);
    PreviewText->SetColumn(1, text);
    PreviewText->SetColumn(2, note);
    if (withLanguages) {
        PreviewText->SetColumn(LanguageColumn, language);
    }
}

void TIFFForm::LanguageFilterChange() {
    const CIFFType* chunk = SelectedChunk();
    if (chunk == nullptr || State.PreviewKind != PreviewKind::Text) {
        return;
    }
    FillLanguageGrid(ReadStringTableLanguages(chunk->Body()));
}

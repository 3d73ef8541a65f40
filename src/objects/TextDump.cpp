/*
 * Turns field rows, hex dumps, string tables and neighbour records into tab-separated lines. Line
 * builds them all and passes each cell through AppendEscaped, so a tab in the result is always a
 * separator. The coding decides which bytes count as control characters: string tables use UTF-8,
 * the other views Windows-1252.
 */
#include "objects/TextDump.h"

#include "iff/PrintableText.h"
#include "objects/FieldText.h"
#include "tables/LanguageText.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The texts of the lines: 8-bit as stored, or UTF-8 where a string table's texts were decoded in
// their own code page.
enum class Coding { Windows1252, Utf8 };

// How many bytes at the start of `text` make a character to escape: a backslash or a control
// character (in UTF-8 a C1 control takes two bytes); 0 for any other.
std::size_t EscapedLength(std::string_view text, Coding coding) {
    // The text must not be empty, as its first byte is read here. The backslash is escaped too, so
    // that a stored backslash followed by "t" cannot be mistaken for an escaped tab.
    if (text[0] == '\\') {
        return 1;
    }
    if (coding == Coding::Utf8) {
        return Utf8ControlLength(text);
    }
    return IsControlByte1252(static_cast<std::uint8_t>(text[0])) ? 1 : 0;
}

// Appends the cell, its plain runs whole: most cells hold nothing to escape.
void AppendEscaped(std::string& line, std::string_view text, Coding coding) {
    // Counts the bytes at the front that need no escape. For "ab", a tab and "c" it reaches 2;
    // then "ab" and the escape are appended, the text shrinks to "c", and the append after the
    // loop writes that.
    std::size_t plain = 0;
    while (plain < text.size()) {
        const std::size_t length = EscapedLength(text.substr(plain), coding);
        if (length == 0) {
            ++plain;
            continue;
        }
        line.append(text.substr(0, plain));
        switch (text[plain]) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            // A control of two bytes in UTF-8 is written as two escapes, one per byte.
            for (std::size_t i = 0; i < length; ++i) {
                line += EscapedByte(static_cast<std::uint8_t>(text[plain + i]));
            }
        }
        text.remove_prefix(plain + length);
        plain = 0;
    }
    line.append(text);
}

std::string Line(std::initializer_list<std::string_view> cells,
                 Coding coding = Coding::Windows1252) {
    // Starting from the number of cells leaves room for the tabs between them. Escapes can make
    // the line longer than reserved, and the string then grows.
    std::size_t size = cells.size();
    for (const std::string_view cell : cells) {
        size += cell.size();
    }
    std::string line;
    line.reserve(size);
    bool first = true;
    for (const std::string_view cell : cells) {
        if (!first) {
            line.push_back('\t');
        }
        first = false;
        AppendEscaped(line, cell, coding);
    }
    return line;
}

} // namespace

// Uses the Windows-1252 rules, so it matches the cells of every view except the string table.
std::string EscapedCell(std::string_view text) {
    std::string cell;
    cell.reserve(text.size());
    AppendEscaped(cell, text, Coding::Windows1252);
    return cell;
}

std::vector<std::string> FieldLines(const FieldRows& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const FieldRow& row : rows) {
        // The fourth cell exists only on marked rows; an unmarked row ends after its meaning, even
        // an empty one.
        lines.push_back(row.Unverified ? Line({row.Field, row.Value, row.Meaning, UnverifiedMark})
                                       : Line({row.Field, row.Value, row.Meaning}));
    }
    return lines;
}

std::vector<std::string> HexLines(const HexDump& dump) {
    std::vector<std::string> lines;
    lines.reserve(dump.RowCount());
    for (std::size_t i = 0; i < dump.RowCount(); ++i) {
        const HexRow row = dump.Row(i);
        lines.push_back(Line({HexDigits(row.Offset, 8), row.Hex, row.Text}));
    }
    return lines;
}

std::vector<std::string> StringTableLines(const std::vector<LanguageEntry>& entries) {
    // A single entry with a language gives the whole table the fourth column. Entries without one
    // then get an empty cell, so that all rows have the same number of cells.
    const bool languages = std::any_of(entries.begin(), entries.end(),
                                       [](const LanguageEntry& e) { return e.Language; });
    std::vector<std::string> lines;
    lines.reserve(entries.size() + 1);
    lines.push_back(languages ? Line({"#", "String", "Note", "Language"}, Coding::Utf8)
                              : Line({"#", "String", "Note"}, Coding::Utf8));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LanguageEntry& entry = entries[i];
        const std::string index = std::to_string(i);
        if (!languages) {
            lines.push_back(
                Line({index, EntryTextUtf8(entry), EntryNoteUtf8(entry)}, Coding::Utf8));
            continue;
        }
        const std::string language = entry.Language ? LanguageName(*entry.Language) : "";
        lines.push_back(
            Line({index, EntryTextUtf8(entry), EntryNoteUtf8(entry), language}, Coding::Utf8));
    }
    return lines;
}

std::vector<std::string> NeighbourLines(const std::vector<NeighbourRecord>& records) {
    std::vector<std::string> lines;
    lines.reserve(records.size() + 1);
    lines.push_back(Line({"#", "Name", "ID"}));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The cells are only views: the index string lives until the end of this statement, by
        // which time Line has copied it.
        lines.push_back(Line({std::to_string(i), records[i].Name, NeighbourIdText(records[i].Id)}));
    }
    return lines;
}

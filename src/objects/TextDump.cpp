#include "objects/TextDump.h"

#include "iff/PrintableText.h"
#include "objects/FieldText.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool NeedsEscape(char c) {
    return c == '\\' || IsControlByte1252(static_cast<std::uint8_t>(c));
}

// Appends the cell, its plain runs whole: most cells hold nothing to escape.
void AppendEscaped(std::string& line, std::string_view text) {
    while (!text.empty()) {
        const auto special =
            std::find_if(text.begin(), text.end(), [](char c) { return NeedsEscape(c); });
        line.append(text.begin(), special);
        if (special == text.end()) {
            return;
        }
        switch (*special) {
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
            line += EscapedByte(static_cast<std::uint8_t>(*special));
        }
        text.remove_prefix(static_cast<std::size_t>(special - text.begin()) + 1);
    }
}

std::string Line(std::initializer_list<std::string_view> cells) {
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
        AppendEscaped(line, cell);
    }
    return line;
}

} // namespace

std::string EscapedCell(std::string_view text) {
    std::string cell;
    cell.reserve(text.size());
    AppendEscaped(cell, text);
    return cell;
}

std::vector<std::string> FieldLines(const FieldRows& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const FieldRow& row : rows) {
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
    const bool languages = std::any_of(entries.begin(), entries.end(),
                                       [](const LanguageEntry& e) { return e.Language; });
    std::vector<std::string> lines;
    lines.reserve(entries.size() + 1);
    lines.push_back(languages ? Line({"#", "String", "Note", "Language"})
                              : Line({"#", "String", "Note"}));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LanguageEntry& entry = entries[i];
        const std::string index = std::to_string(i);
        if (!languages) {
            lines.push_back(Line({index, entry.Entry.Text, entry.Entry.Note}));
            continue;
        }
        const std::string language = entry.Language ? LanguageName(*entry.Language) : "";
        lines.push_back(Line({index, entry.Entry.Text, entry.Entry.Note, language}));
    }
    return lines;
}

std::vector<std::string> NeighbourLines(const std::vector<NeighbourRecord>& records) {
    std::vector<std::string> lines;
    lines.reserve(records.size() + 1);
    lines.push_back(Line({"#", "Name", "ID"}));
    for (std::size_t i = 0; i < records.size(); ++i) {
        lines.push_back(Line({std::to_string(i), records[i].Name, NeighbourIdText(records[i].Id)}));
    }
    return lines;
}

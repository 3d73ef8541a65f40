#include "objects/TextDump.h"

#include "objects/FieldText.h"
#include "tables/LanguageText.h"

#include <algorithm>
#include <initializer_list>

namespace {

std::string Line(std::initializer_list<std::string_view> cells) {
    std::string line;
    bool first = true;
    for (const std::string_view cell : cells) {
        if (!first) {
            line.push_back('\t');
        }
        first = false;
        line += EscapedCell(cell);
    }
    return line;
}

} // namespace

std::string EscapedCell(std::string_view text) {
    std::string cell;
    cell.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (c) {
        case '\\':
            cell += "\\\\";
            break;
        case '\t':
            cell += "\\t";
            break;
        case '\n':
            cell += "\\n";
            break;
        case '\r':
            cell += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                cell += "\\x" + HexDigits(byte, 2);
            } else {
                cell.push_back(c);
            }
        }
    }
    return cell;
}

std::vector<std::string> FieldLines(const FieldRows& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const FieldRow& row : rows) {
        lines.push_back(row.Unverified ? Line({row.Field, row.Value, row.Meaning, "(unverified)"})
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
            lines.push_back(Line({index, EntryTextUtf8(entry), EntryNoteUtf8(entry)}));
            continue;
        }
        const std::string language = entry.Language ? LanguageName(*entry.Language) : "";
        lines.push_back(Line({index, EntryTextUtf8(entry), EntryNoteUtf8(entry), language}));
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

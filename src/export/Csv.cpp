/*
 * Builds CSV text from grid rows, quoting a field only where its content calls for it. For
 * example, a"b becomes "a""b", while an empty field stays empty.
 */
#include "export/Csv.h"

#include <string_view>

namespace {

bool NeedsQuotes(std::string_view field) {
    // The empty check must come before front() and back(), which are undefined on an empty view.
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

} // namespace

std::string CsvField(std::string_view field) {
    if (!NeedsQuotes(field)) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvText(const std::vector<GridRow>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : ",") + CsvField(row[i]);
        }
        text += "\r\n";
    }
    return text;
}

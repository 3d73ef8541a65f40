#pragma once

#include "tables/TableGrid.h"

#include <string>
#include <string_view>
#include <vector>

// Grid rows as comma-separated values (RFC 4180): a field holding a comma, a quote or a line
// break, or a space at either end, is quoted with its quotes doubled; every row ends with CR LF.
// The texts are UTF-8 and stay as they are.
std::string CsvText(const std::vector<GridRow>& rows);

// One field as CsvText writes it.
std::string CsvField(std::string_view field);

#pragma once

#include "catalogue/CatalogueObject.h"

#include <string>
#include <vector>

// The catalogue as --objects prints it, texts in UTF-8.

// A JSON array with an object per catalogue entry: path, entry (null for a loose file),
// objd_id, guid (8 hex digits), name, description, price, master_id, sub_index, catalog_id,
// type, icon ("stored", "drawn" or null) and notes (an array of texts).
std::string CatalogueJson(const std::vector<CatalogueObject>& objects);

// The same as comma-separated values under a header row; the notes joined by "; ".
std::string CatalogueCsv(const std::vector<CatalogueObject>& objects);

// "stored", "drawn", or empty for an object without an icon.
std::string IconSourceText(IconSource source);

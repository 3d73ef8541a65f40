#pragma once

#include <QString>

#include <cstdint>
#include <ostream>
#include <string>

// What `--objects PATH [--format json|csv] [--icons DIR] [--language CODE] [--no-cache]` asks.
struct ObjectsRequest {
    std::string Path;
    bool Csv = false;
    // Where every object's icon is written as <guid>.png; empty for nowhere.
    QString IconsFolder{};
    std::uint8_t Language = 1;
    // The index to keep rows in; empty for none (--no-cache).
    std::string IndexPath{};
};

// The index file in the user's cache folder.
std::string DefaultCatalogueIndexPath();

// Prints the catalogue of an IFF file, a FAR archive or a folder as JSON or CSV on `out`, and
// writes the icons when asked. Returns 0, or 1 with one line on `errors` per file that could
// not be read or icon that could not be written.
int ListObjects(const ObjectsRequest& request, std::ostream& out, std::ostream& errors);

/*
 * Turns catalogue objects into JSON or CSV text, building the whole output in memory as one
 * string. Both forms carry the same thirteen columns in the same order, so a column added to one
 * has to be added to the other, and to the CSV header as well. Entry names and notes are converted
 * from Windows-1252 on the way out, while paths, names and descriptions are passed on as UTF-8
 * without conversion.
 */
#include "catalogue/CatalogueText.h"

#include "catalogue/Catalogue.h"
#include "export/Csv.h"
#include "export/Manifest.h"
#include "iff/Windows1252.h"

#include <array>

namespace {

std::string JsonText(const std::string& stored) {
    return JsonString(Windows1252ToUtf8(stored));
}

// Separators go before an element rather than after it, so no trailing comma can arise; no notes
// give "[]".
std::string JsonNotes(const std::vector<std::string>& notes) {
    std::string array = "[";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        array += (i == 0 ? "" : ", ") + JsonText(notes[i]);
    }
    return array + "]";
}

std::string JsonObject(const CatalogueObject& object) {
    const std::string icon = IconSourceText(object.Icon);
    // The values are finished JSON, already quoted or left bare as numbers and null, because the
    // loop below copies them unchanged. The array fixes the order of the keys, and its size must
    // follow the number of rows.
    const std::array<std::pair<const char*, std::string>, 13> fields = {{
        {"path", JsonString(object.File.Path)},
        {"entry", object.File.Entry.empty() ? "null" : JsonText(object.File.Entry)},
        {"objd_id", std::to_string(object.ObjdId)},
        {"guid", JsonString(GuidText(object.Guid))},
        {"name", JsonString(object.Name)},
        {"description", JsonString(object.Description)},
        {"price", std::to_string(object.Price)},
        {"master_id", std::to_string(object.MasterId)},
        {"sub_index", std::to_string(object.SubIndex)},
        {"catalog_id", std::to_string(object.CatalogueId)},
        {"type", std::to_string(object.Type)},
        {"icon", icon.empty() ? "null" : JsonString(icon)},
        {"notes", JsonNotes(object.Notes)},
    }};
    std::string text = "  {";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Keys are written without escaping, so they must stay plain literals. The first field
        // comes out as {"path": "..." and later ones start with a comma.
        text += (i == 0 ? "\"" : ", \"") + std::string(fields[i].first) + "\": " + fields[i].second;
    }
    return text + "}";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        row += (i == 0 ? "" : ",") + CsvField(fields[i]);
    }
    return row + "\r\n";
}

std::string JoinedNotes(const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) {
        // The separator depends on the text so far, not on the position, so empty notes at the
        // front leave no stray "; ".
        joined += (joined.empty() ? "" : "; ") + Windows1252ToUtf8(note);
    }
    return joined;
}

} // namespace

std::string IconSourceText(IconSource source) {
    switch (source) {
    case IconSource::Stored:
        return "stored";
    case IconSource::Drawn:
        return "drawn";
    // Both states give the same empty text, which becomes null in JSON and an empty field in CSV;
    // the output does not tell an icon not yet made from one that cannot be.
    case IconSource::Pending:
    case IconSource::None:
        break;
    }
    return {};
}

std::string CatalogueJson(const std::vector<CatalogueObject>& objects) {
    std::string text = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        text += (i == 0 ? "\n" : ",\n") + JsonObject(objects[i]);
    }
    // An empty list gives "[]" on one line; otherwise the closing bracket gets a line of its own.
    return text + (objects.empty() ? "]\n" : "\n]\n");
}

std::string CatalogueCsv(const std::vector<CatalogueObject>& objects) {
    // These names label the row fields below purely by position, so the two lists must keep the
    // same order and length.
    std::string text = CsvRow({"path", "entry", "objd_id", "guid", "name", "description", "price",
                               "master_id", "sub_index", "catalog_id", "type", "icon", "notes"});
    for (const CatalogueObject& object : objects) {
        text += CsvRow({object.File.Path, Windows1252ToUtf8(object.File.Entry),
                        std::to_string(object.ObjdId), GuidText(object.Guid), object.Name,
                        object.Description, std::to_string(object.Price),
                        std::to_string(object.MasterId), std::to_string(object.SubIndex),
                        std::to_string(object.CatalogueId), std::to_string(object.Type),
                        IconSourceText(object.Icon), JoinedNotes(object.Notes)});
    }
    return text;
}

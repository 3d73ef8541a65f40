#pragma once

#include "export/ChunkExport.h"
#include "iff/ChunkRecord.h"

#include <string>
#include <string_view>
#include <vector>

// What an export was made from.
struct ExportSource {
    // The file as it was named to the export.
    std::string Path;
    // The archive entry the chunks come from, its name as stored; empty for a loose file.
    std::string Entry;
    // Where its export goes inside the chosen folder: plain names joined by '/'.
    std::string Folder;
    // The file's summary lines as the details pane shows them (UTF-8): "--Section--" lines,
    // "Name: value" lines and blank ones.
    std::vector<std::string> Summary;
    std::vector<CIFFType> Chunks;
};

// One exported chunk of the source and its report.
struct ManifestEntry {
    const CIFFType* Chunk = nullptr;
    ChunkReport Report;
};

// manifest.json: the source (path, entry where there is one, and the folder written to), its
// summary as an object of sections holding their fields, and per chunk its type, ID, label, offset,
// size, the files written for it, and notes and errors saying why anything is missing; a draw
// group chunk adds the direction and zoom of each group by its number. Texts that are not valid
// UTF-8 have each bad byte replaced by U+FFFD.
std::string ManifestText(const ExportSource& source, const std::vector<ManifestEntry>& chunks);

// A JSON string literal of the text.
std::string JsonString(std::string_view text);

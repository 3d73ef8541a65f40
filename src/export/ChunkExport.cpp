#include "export/ChunkExport.h"

#include "export/ChunkExporters.h"
#include "export/Csv.h"
#include "export/ExportNames.h"
#include "export/ExportPictures.h"
#include "iff/ChunkType.h"
#include "tables/TableGrid.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> StringTableTypes = {"STR#", "CTSS", "TTAS", "FAMS",
                                                              "UCHR"};

bool IsStringTable(const std::string& type) {
    return std::find(StringTableTypes.begin(), StringTableTypes.end(), type) !=
           StringTableTypes.end();
}

// The body as it is, and the picture it holds with fuchsia, the key colour of the game's
// bitmaps, transparent.
void ExportBitmap(const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget) {
    out.Bytes(".bmp", chunk.Body());
    try {
        const TBitmap picture = out.Writer().ReadBitmapFile(chunk.Body(), budget);
        out.Png("", KeyedPicture(picture, clFuchsia, budget));
    } catch (const PictureReadError& error) {
        out.Note(std::string("no picture: ") + error.what());
    }
}

} // namespace

ChunkOutput::ChunkOutput(ExportWriter& writer, std::string folder, std::string stem)
    : writer_(writer), folder_(std::move(folder)), stem_(std::move(stem)) {}

template <typename Write>
void ChunkOutput::WriteFile(const std::string& suffixAndExtension, Write write) {
    const std::string file = stem_ + suffixAndExtension;
    try {
        write(file);
        report_.Files.push_back(file);
    } catch (const ExportWriteError& error) {
        report_.Errors.push_back(file + ": " + error.what());
    }
}

void ChunkOutput::Png(const std::string& suffix, const ExportPicture& picture) {
    if (picture.Width == 0 || picture.Height == 0) {
        Note(stem_ + suffix + ".png is not written: the picture is empty");
        return;
    }
    WriteFile(suffix + ".png",
              [&](const std::string& file) { writer_.WritePng(folder_, file, picture); });
}

void ChunkOutput::Bytes(const std::string& suffixAndExtension,
                        std::span<const std::uint8_t> bytes) {
    WriteFile(suffixAndExtension,
              [&](const std::string& file) { writer_.WriteBytes(folder_, file, bytes); });
}

void ChunkOutput::Text(const std::string& suffixAndExtension, const std::string& text) {
    Bytes(suffixAndExtension, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void ChunkOutput::Note(std::string text) {
    report_.Notes.push_back(std::move(text));
}

void ChunkOutput::Group(GroupView view) {
    report_.Groups.push_back(std::move(view));
}

void ChunkOutput::Failed(const std::exception& error) {
    report_.Errors.push_back(stem_ + ": " + error.what());
    report_.OutOfPixels = dynamic_cast<const OutOfMemoryError*>(&error) != nullptr;
}

ChunkReport ExportChunk(ChunkSource& source, const CIFFType& chunk, ExportWriter& writer,
                        const std::string& folder, PixelBudget& budget) {
    ChunkOutput out(writer, folder, ChunkFileStem(chunk));
    const std::string type = UpperCaseType(chunk.Type);
    try {
        if (type == "SPR2") {
            ExportSpr2(source, chunk, out, budget);
        } else if (type == "SPR#") {
            ExportSprSharp(source, chunk, out, budget);
        } else if (type == "DGRP") {
            ExportDrawGroups(source, chunk, out, budget);
        } else if (type == "PALT") {
            ExportPalette(chunk, out, budget);
        } else if (type == "BMP_" || type == "FBMP") {
            ExportBitmap(chunk, out, budget);
        } else if (IsStringTable(type)) {
            out.Text(".csv", CsvText(StringTableGrid(chunk)));
        } else if (type == "NBRS") {
            out.Text(".csv", CsvText(NeighbourListGrid(chunk)));
        } else {
            out.Note("chunks of this type are not exported");
        }
    } catch (const std::exception& error) {
        out.Failed(error);
    }
    return out.TakeReport();
}

/*
 * Turns one chunk into files in an export folder and a report of what became of them. ExportChunk
 * picks an exporter by the chunk's kind, and the exporter hands its pictures, bytes and texts to a
 * ChunkOutput. File writes pass through WriteFile, which records either the name or the error, so
 * one unwritable file does not stop the rest. The report is handed over once, at the end.
 */
#include "export/ChunkExport.h"

#include "export/ChunkExporters.h"
#include "export/Csv.h"
#include "export/ExportNames.h"
#include "export/ExportPictures.h"
#include "kinds/ChunkKinds.h"

namespace {

// The body as it is, and the picture it holds with fuchsia, the key colour of the game's
// bitmaps, transparent.
void ExportBitmap(const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget) {
    // Written before the decode, so the body is kept even when the picture cannot be read.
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

// The name is listed only after the write has returned, so Files never holds a file that failed.
// Only ExportWriteError is caught here; anything else leaves the exporter and reaches the handler
// in ExportChunk.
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

// The error must come by reference: its dynamic type decides OutOfPixels, which RunTask reads to
// see whether a larger budget is worth another try.
void ChunkOutput::Failed(const std::exception& error) {
    report_.Errors.push_back(stem_ + ": " + error.what());
    report_.OutOfPixels = dynamic_cast<const OutOfMemoryError*>(&error) != nullptr;
}

ChunkReport ExportChunk(ChunkSource& source, const CIFFType& chunk, const FieldViewContext& file,
                        ExportWriter& writer, const std::string& folder, PixelBudget& budget) {
    // Declared outside the try block, so the files and notes gathered before a throw are still in
    // the report returned below.
    ChunkOutput out(writer, folder, ChunkFileStem(chunk));
    const ChunkKind& kind = ChunkKindOf(chunk);
    try {
        switch (kind.Export) {
        case ExportForm::Bitmap:
            ExportBitmap(chunk, out, budget);
            break;
        case ExportForm::Spr2:
            ExportSpr2(source, chunk, out, budget);
            break;
        case ExportForm::SprSharp:
            ExportSprSharp(source, chunk, out, budget);
            break;
        case ExportForm::DrawGroups:
            ExportDrawGroups(source, chunk, out, budget);
            break;
        case ExportForm::Palette:
            ExportPalette(chunk, out, budget);
            break;
        case ExportForm::Grid:
            out.Text(".csv", CsvText(kind.Grid({source, file, {}}, chunk)));
            break;
        case ExportForm::Body:
            out.Bytes(".bin", chunk.Body());
            break;
        }
    } catch (const std::exception& error) {
        out.Failed(error);
    }
    return out.TakeReport();
}

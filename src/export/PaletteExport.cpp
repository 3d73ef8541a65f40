/*
 * Turns a palette chunk into a picture and a GIMP palette text. ExportPalette reads the chunk once
 * and makes both from the same table, so the index at the end of a text line is the colour's place
 * in that table.
 */
#include "export/ChunkExporters.h"
#include "export/ExportPictures.h"
#include "sprites/PalettePicture.h"

namespace {

// A channel right-aligned in three places, as GIMP writes its palettes.
std::string Channel(std::uint8_t value) {
    const std::string digits = std::to_string(value);
    // A byte has at most three digits, so the subtraction cannot wrap; 7 becomes two spaces and
    // "7".
    return std::string(3 - digits.size(), ' ') + digits;
}

} // namespace

std::string GimpPaletteText(const PaletteTable& colours, const std::string& name) {
    std::string text = "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        text += Channel(RedOf(colours[i])) + " " + Channel(GreenOf(colours[i])) + " " +
                Channel(BlueOf(colours[i])) + "\t" + std::to_string(i) + "\n";
    }
    return text;
}

void ExportPalette(const CIFFType& chunk, ChunkOutput& out, PixelBudget& budget) {
    const PaletteTable colours = ReadPaletteTable(chunk);
    out.Png("", OpaquePicture(PalettePicture(colours), budget));
    out.Text(".gpl", GimpPaletteText(colours, out.Stem()));
}

#pragma once

#include "CapturingWriter.h"
#include "export/ExportRun.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Colour c of the test palettes is RGB(c, 70, 50): never fuchsia, never grey.
constexpr TColor P(std::uint8_t c) {
    return RGB(c, 70, 50);
}

inline testkit::Bytes TestPalette() {
    std::vector<TColor> colours;
    for (unsigned c = 0; c < 256; ++c) {
        colours.push_back(P(static_cast<std::uint8_t>(c)));
    }
    return testkit::PaltBody(colours);
}

// A picture pixel as the export writes it: 0xAARRGGBB.
constexpr std::uint32_t Argb(TColor colour, std::uint8_t alpha) {
    return std::uint32_t{alpha} << 24U | std::uint32_t{RedOf(colour)} << 16U |
           std::uint32_t{GreenOf(colour)} << 8U | BlueOf(colour);
}
constexpr std::uint32_t GreyArgb(std::uint8_t level, std::uint8_t alpha = 255) {
    return Argb(Grey(level), alpha);
}

// Writes a file, exports it through a capturing writer and keeps what would be written.
class ExportFixture : public ::testing::Test {
protected:
    ExportResult Export(const testkit::IffWriter& file, const ExportOptions& options = {}) {
        file.WriteTo(temp.Path());
        source = ReadExportSource(temp.Path());
        return ExportAllChunks(source, writer, options);
    }
    // The export folder's name for the temporary file.
    [[nodiscard]] std::string Folder() const { return ExportFolderName(temp.Path()); }
    // A written picture by file name; fails the test when it was not written.
    const ExportPicture& Picture(const std::string& file) {
        const auto found = writer.pictures.find(Folder() + "/" + file);
        if (found == writer.pictures.end()) {
            ADD_FAILURE() << file << " was not written";
            static const ExportPicture none;
            return none;
        }
        return found->second;
    }
    std::string File(const std::string& file) {
        const auto found = writer.files.find(Folder() + "/" + file);
        EXPECT_NE(found, writer.files.end()) << file << " was not written";
        return found == writer.files.end() ? std::string() : found->second;
    }

    testkit::TempFile temp;
    ExportSource source;
    CapturingWriter writer;
};

#pragma once

#include "graphics/Bitmap.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A picture to be written as a PNG file: straight (not premultiplied) colour and opacity per
// pixel as 0xAARRGGBB, row after row from the top.
struct ExportPicture {
    enum class Channels {
        Colour,        // red, green, blue and alpha
        GreyWithAlpha, // red = green = blue, and alpha
        Grey,          // red = green = blue, every pixel opaque
    };
    Channels Kind = Channels::Colour;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// A file of the export that could not be written; the text names it and says why.
class ExportWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A chunk body that the image reader does not take as a picture.
class PictureReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an export's files go: one folder chosen by the user, holding a folder per source.
// A folder is plain names joined by '/' (IsSafeFolderPath), relative to the chosen folder; a
// file name is one plain name (IsSafeFileName). Each file is written
// whole under its final name or not at all; one that exists is replaced. The writing calls
// may come from several threads at once, for different files.
class ExportWriter {
public:
    ExportWriter() = default;
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;
    virtual ~ExportWriter() = default;

    // Makes the folder and those it lies in (each kept as it is when it exists) before any file
    // is written into it.
    // Throws ExportWriteError.
    virtual void MakeFolder(const std::string& folder) = 0;
    // Throw ExportWriteError.
    virtual void WritePng(const std::string& folder, const std::string& file,
                          const ExportPicture& picture) = 0;
    virtual void WriteBytes(const std::string& folder, const std::string& file,
                            std::span<const std::uint8_t> bytes) = 0;

    // The picture of a Windows bitmap file (a BMP_ or FBMP body), its pixels charged to the
    // budget first. Throws PictureReadError for bytes the reader does not take and
    // OutOfMemoryError for a picture past the budget.
    virtual TBitmap ReadBitmapFile(std::span<const std::uint8_t> file, PixelBudget& budget) = 0;
};

#pragma once

// Builders for Windows bitmap files, the bodies of BMP_ and FBMP chunks, written byte by
// byte for tests, fuzz seeds and the demo file.
//
//   Bytes body = BmpBody(BmpPattern(40, 30, 8));                 // an 8-bit bitmap
//   BmpImage os2 = BmpPattern(5, 3, 4);
//   os2.Header = BmpHeader::Os2;                                 // the 12-byte header
//   Bytes old = BmpBody(os2);

#include "graphics/Color.h"
#include "testkit/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// The 40-byte Windows information header or the 12-byte OS/2 one.
enum class BmpHeader { Windows, Os2 };

struct BmpImage {
    int Width = 0;
    int Height = 0;
    int BitCount = 24; // 1, 4, 8, 24 or 32
    // The colour table for 1, 4 and 8 bits. The OS/2 header has no colour count, so its
    // table is written with all 2^BitCount entries, black past the ones given.
    std::vector<TColor> Palette{};
    // Width x Height values from the top-left, row by row: palette indices for 1, 4 and 8
    // bits, colours for 24 and 32.
    std::vector<std::uint32_t> Pixels{};
    BmpHeader Header = BmpHeader::Windows;
    bool TopDown = false; // rows stored from the top, the height written negative
    bool Rle8 = false;    // 8-bit rows run-length encoded, ended by an end-of-bitmap mark
};

// A whole BMP file: the 14-byte file header, the information header, the colour table and
// the rows, bottom row first unless TopDown, each padded to a multiple of 4 bytes.
// Throws std::invalid_argument for a bit count or pixel count that does not fit.
Bytes BmpBody(const BmpImage& image);

// A width x height picture at `bitCount` bits: diagonal stripes, fuchsia at the top-left
// pixel. Indexed depths get a colour table of 2, 16 or 40 colours (1, 4 or 8 bits).
BmpImage BmpPattern(int width, int height, int bitCount);

// The colour pixel (x, y) of the image shows.
TColor BmpPixelColour(const BmpImage& image, int x, int y);

// File offsets of the fields a test breaks on purpose.
inline constexpr std::size_t BmpHeaderSizeOffset = 14;
inline constexpr std::size_t BmpPlanesOffset = 26;
inline constexpr std::size_t BmpBitCountOffset = 28;
// Where the colour table of a Windows-header file starts.
inline constexpr std::size_t BmpWindowsTableOffset = 54;

// A BMP file that breaks one rule of the headers, and the start of the error text its reader
// gives: "Stream read error" for a file cut short in its headers or colour table, "Bitmap image
// is not valid" for any other refused header, "Out of memory: " for a size past the limit.
struct BrokenBmp {
    const char* Name;
    Bytes Body;
    std::string Error;
};
std::vector<BrokenBmp> BrokenBmpFiles();

} // namespace testkit

#pragma once

#include "export/ExportWriter.h"
#include "graphics/Bitmap.h"
#include "iff/ChunkRecord.h"
#include "iff/ChunkSource.h"
#include "objects/FieldViewContext.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The view a draw group shows, as its number and words ("left front", "near").
struct GroupView {
    std::size_t Group = 0;
    std::string Direction;
    std::string Zoom;

    bool operator==(const GroupView&) const = default;
};

// What the export of one chunk wrote, and why anything is missing.
struct ChunkReport {
    // The names of the files written, in the order they were written.
    std::vector<std::string> Files;
    // Why the chunk, or a part of it, has nothing to write (its type is not exported, a
    // sprite did not decode, ...): the export went as it should.
    std::vector<std::string> Notes;
    // What failed: a file that could not be written, a decode that threw. One line each.
    std::vector<std::string> Errors;
    // A decode ran out of the pixels of its budget: with a larger one the chunk may do.
    bool OutOfPixels = false;
    // The view of each draw group of a DGRP chunk, whether its pictures could be written or not.
    std::vector<GroupView> Groups;
};

// Where one chunk's files go, named "<stem><suffix><extension>", and what became of them.
class ChunkOutput {
public:
    ChunkOutput(ExportWriter& writer, std::string folder, std::string stem);

    // A file that cannot be written is kept as an error and the export goes on; an empty
    // picture, which a PNG file cannot hold, is noted instead.
    void Png(const std::string& suffix, const ExportPicture& picture);
    void Bytes(const std::string& suffixAndExtension, std::span<const std::uint8_t> bytes);
    void Text(const std::string& suffixAndExtension, const std::string& text);
    void Note(std::string text);
    void Group(GroupView view);
    // What stopped the chunk's export, as an error of the chunk.
    void Failed(const std::exception& error);

    [[nodiscard]] const std::string& Stem() const { return stem_; }
    [[nodiscard]] ExportWriter& Writer() const { return writer_; }
    [[nodiscard]] ChunkReport TakeReport() { return std::move(report_); }

private:
    template <typename Write> void WriteFile(const std::string& suffixAndExtension, Write write);

    ExportWriter& writer_;
    std::string folder_;
    std::string stem_;
    ChunkReport report_;
};

// Writes the files the chunk's kind exports into `folder` (which exists), decoding through the
// source and charging every image to the budget: SPR2, SPR#, DGRP, PALT, BMP_ and FBMP
// pictures, the grids of string tables, neighbour lists and field views as CSV (`file` is what
// the field views need of the whole file), and the body of every other chunk as it is.
// What a decoder throws ends the chunk's export as an error, the files written before it
// kept in the report.
ChunkReport ExportChunk(ChunkSource& source, const CIFFType& chunk, const FieldViewContext& file,
                        ExportWriter& writer, const std::string& folder, PixelBudget& budget);

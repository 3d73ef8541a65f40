#pragma once

#include "archive/FileKind.h"
#include "check/Finding.h"
#include "check/ResourceMapCheck.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The findings of one file, at most MaxCheckFindingsPerFile of them; past that, one more per
// code says how many of that code were left out.
class FileFindings {
public:
    FileFindings(std::vector<Finding>& out, FileSpan where);

    void Add(CheckCode code, std::optional<FoundChunk> chunk, std::string message);
    // Adds the counts of what was left out.
    void Finish();

    [[nodiscard]] const FileSpan& Where() const { return where_; }

private:
    std::vector<Finding>& out_;
    FileSpan where_;
    std::size_t added_ = 0;
    std::map<CheckCode, std::size_t> left_;
};

// An object a file defines: the GUID of one OBJD chunk.
struct ObjectGuid {
    std::uint32_t Guid = 0;
    FoundChunk Chunk;
};

// What a saved house needs: an object by GUID (objt), a wall (WALm) or a floor (FLRm) by name.
struct HouseNeed {
    enum class Kind : std::uint8_t { Object, Wall, Floor };
    Kind What = Kind::Object;
    std::uint32_t Guid = 0;
    std::string Name; // as stored (8-bit)
    FoundChunk Chunk;
};

// What the checks across files need from one file.
struct FileFacts {
    std::vector<ObjectGuid> Objects;
    std::vector<HouseNeed> Needs;
};

// Whether a file of this kind is checked as an IFF file: the one place that decides it.
bool IsCheckedIff(FileKind kind);

// Checks the chunks of one IFF file (the bytes of a loose file or an archive entry): sizes
// that run past the end or below the header, the resource map against the chunks, the
// versions of the known types, string tables, sprites and draw groups cut short. Reads the
// headers and, of the chunks a check needs, only the bytes it needs. An IFF 2.0 file has no
// resource map, and its string tables are not checked, as they may take an older form.
FileFacts CheckIffFile(ReadableBytes& file, FileFindings& findings);

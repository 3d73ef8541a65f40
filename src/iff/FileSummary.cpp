/*
 * Builds the text lines that describe a file: its name and size, its header, and its resource map
 * when it has one. ReadFileSummary opens the file if needed, checks the signature, and then
 * decides from the bytes at offset 60 whether a map follows. FieldCursor reads the fields in
 * sequence and turns missing bytes into empty values, so a truncated file still gets its full set
 * of lines.
 */
#include "iff/FileSummary.h"

#include "iff/ByteOrder.h"
#include "iff/ChunkRecord.h"
#include "iff/InputFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace {

// Reads fields one after another from a position, remembering which bytes were present.
class FieldCursor {
public:
    // A negative position stands for fields the file does not hold at all.
    FieldCursor(ReadableBytes& file, std::int64_t position)
        : file_(file), position_(position), absent_(position < 0) {}

    // The text of an n-byte field: the bytes present, up to the first NUL.
    std::string Text(std::size_t width) { return FieldText(Take(width)); }

    // A number field; nothing when the file does not hold all its bytes.
    std::optional<std::int64_t> BigEndian(std::size_t width, std::size_t used) {
        return Number(width, used, true);
    }
    std::optional<std::int64_t> LittleEndian(std::size_t width) {
        return Number(width, width, false);
    }

private:
    std::vector<std::uint8_t> Take(std::size_t width) {
        std::vector<std::uint8_t> bytes(width);
        bytes.resize(absent_ ? 0 : file_.ReadAt(position_, bytes));
        // Moves by the full width even after a short read, so later fields keep their proper
        // offsets.
        position_ += static_cast<std::int64_t>(width);
        return bytes;
    }

    std::optional<std::int64_t> Number(std::size_t width, std::size_t used, bool bigEndian) {
        const auto bytes = Take(width);
        if (bytes.size() < width) {
            return std::nullopt;
        }
        // `used` may be smaller than `width`: the whole field is consumed, but only its first
        // `used` bytes form the number.
        const int n = static_cast<int>(used);
        return bigEndian ? BigEndianToInt(bytes, n) : LittleEndianToInt(bytes, n);
    }

    ReadableBytes& file_;
    std::int64_t position_;
    bool absent_;
};

std::string Signed32(std::optional<std::int64_t> value) {
    // The cast shows the 32 bits as a signed number, so FF FF FF FF prints as -1. A missing field
    // prints as nothing, which keeps it distinct from a stored 0.
    return value ? std::to_string(static_cast<std::int32_t>(*value)) : std::string();
}

void AddResourceMap(ReadableBytes& file, std::vector<std::string>& lines) {
    const auto offsetField = FieldCursor(file, 60).BigEndian(4, 4);
    // A missing offset field becomes -1, which fails the range check below and leaves the map
    // fields empty.
    const auto offset = offsetField ? static_cast<std::int32_t>(*offsetField) : std::int32_t{-1};
    lines.emplace_back("Offset: " + Signed32(offsetField));
    // No chunk starts inside the file header; such an offset (0 in files without a map) and
    // one outside the file both read as bytes that are not there.
    const bool inside = offset >= FileHeaderSize && offset < file.Size();
    // One cursor reads all the fields below, so the order of these statements is the layout of the
    // map: type at 0, size at 4, ID at 8, label at 12, and the last number at 92. With -1 each
    // label is still printed, with an empty value.
    FieldCursor map(file, inside ? offset : -1);
    lines.emplace_back("Type: " + map.Text(4));
    lines.emplace_back("Size: " + Signed32(map.BigEndian(4, 4)));
    // Takes four bytes but uses the first two: 00 80 00 01 gives ID 128, and the next field still
    // starts at the right place.
    const auto id = map.BigEndian(4, 2);
    lines.emplace_back("ID: " + (id ? std::to_string(*id) : std::string()));
    lines.emplace_back("Label: " + map.Text(64));
    lines.emplace_back("Unknown 1: " + map.Text(8));
    const std::string inverted = map.Text(4);
    // Shows the text as stored and read backwards, so "dcba" is printed as "dcba (=abcd)".
    lines.emplace_back("Inverted Type: " + inverted + " (=" + ReverseText(inverted) + ")");
    lines.emplace_back("Unknown 2: " + map.Text(4));
    // Unlike the other numbers of the map, this one is stored least significant byte first: 02 00
    // 00 00 is 2.
    lines.emplace_back("Amount of Types: " + Signed32(map.LittleEndian(4)));
}

} // namespace

std::string BytesAndKilobytes(std::int64_t size) {
    // The division drops the remainder: 1536 gives "1536 bytes (1 Kb)", and sizes below 1024 give
    // 0 Kb.
    return std::to_string(size) + " bytes (" + std::to_string(size / 1024) + " Kb)";
}

std::string ReverseText(const std::string& text) {
    return {text.rbegin(), text.rend()};
}

std::string FileOpenErrorText(const std::string& fileName, const std::string& reason) {
    return "Cannot open file \"" + fileName + "\". " + reason;
}

FileSummary ReadFileSummary(const std::string& fileName) {
    return ReadFileSummary(FileSpan::WholeFile(fileName));
}

// A file that cannot be opened is reported by an exception carrying the name and the reason. A
// file that opens but has the wrong signature gives a summary instead.
FileSummary ReadFileSummary(const FileSpan& span) {
    std::string reason;
    auto file = span.Open(&reason);
    if (!file) {
        throw FileOpenError(FileOpenErrorText(span.Name(), reason));
    }
    return ReadFileSummary(*file, span.Name());
}

FileSummary ReadFileSummary(ReadableBytes& file, const std::string& fileName) {
    FileSummary summary;
    auto& lines = summary.Lines;
    lines.emplace_back("--File--");
    lines.emplace_back("File Name: " + fileName);
    lines.emplace_back("Size: " + BytesAndKilobytes(file.Size()));
    lines.emplace_back("IFF Version: " + FieldCursor(file, 9).Text(3));
    lines.emplace_back();
    lines.emplace_back("--Header--");

    // FieldText stops at a NUL, so a signature shorter than 34 bytes compares without its padding.
    // If neither signature matches, the lines gathered so far are returned and Accepted is not
    // set.
    const std::string signature = FieldCursor(file, 0).Text(34);
    if (signature != IffSignature && signature != Iff20Signature) {
        return summary;
    }
    summary.Accepted = true;
    lines.emplace_back("Header 1: " + signature);
    // This kind of file has no map offset, so its second header text may run through all 29 bytes
    // from 35 to the end of the file header.
    if (signature == Iff20Signature) {
        lines.emplace_back("Header 2: " + FieldCursor(file, 35).Text(
                                              static_cast<std::size_t>(FileHeaderSize) - 35));
        lines.emplace_back();
        lines.emplace_back("--Resource Map Not available--");
        return summary;
    }
    // Stops at offset 60, because the last four bytes of the file header are either the end of
    // this text or the offset of the map.
    const std::string secondHeader = FieldCursor(file, 35).Text(25);
    std::array<std::uint8_t, 4> marker{};
    // The characters "996" and a NUL mark a file without a map. They must be tested before the
    // bytes are taken as a number, since they would read as the offset 0x39393600.
    const bool noMap = file.ReadAt(60, marker) == marker.size() && marker[0] == '9' &&
                       marker[1] == '9' && marker[2] == '6' && marker[3] == 0;
    if (noMap) {
        // Puts back the three characters that the 25-byte read left off the end of the text.
        lines.emplace_back("Header 2: " + secondHeader + "996");
        lines.emplace_back();
        lines.emplace_back("--Resource Map Not available--");
        return summary;
    }
    lines.emplace_back("Header 2: " + secondHeader);
    lines.emplace_back();
    lines.emplace_back("--Resource Map--");
    AddResourceMap(file, lines);
    return summary;
}

#pragma once

#include "testkit/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct FarWriterEntry {
    std::string Name;
    Bytes Data;
    // The fields as written; taken from the data and the name when unset.
    std::optional<std::uint32_t> SizeField;
    std::optional<std::uint32_t> SecondSizeField;
    std::optional<std::uint32_t> OffsetField;
    std::optional<std::uint32_t> NameLengthField;
};

// Writes a FAR archive: the 16-byte header, the entries' bytes back to back, the manifest.
class FarWriter {
public:
    FarWriter& Entry(FarWriterEntry entry);
    FarWriter& Entry(std::string name, Bytes data);

    // Header and manifest variants. The default is this game's version 1 with 4-byte name
    // lengths, the manifest right after the data and its count the number of entries.
    FarWriter& Signature(std::string text);
    FarWriter& Version(std::uint32_t version);
    FarWriter& ManifestOffset(std::uint32_t offset);
    FarWriter& EntryCount(std::uint32_t count);
    // The later game's variant: name lengths of 2 bytes.
    FarWriter& TwoByteNameLengths();
    // The entries' bytes in the reverse order of the manifest.
    FarWriter& DataInReverseOrder();
    // Raw bytes after the manifest.
    FarWriter& Trailer(Bytes bytes);

    // Where the bytes of entry `index` start in the written archive.
    [[nodiscard]] std::uint32_t DataOffsetOf(std::size_t index) const;
    // Where the manifest starts, or the offset the header gives instead.
    [[nodiscard]] std::uint32_t ManifestStart() const;

    [[nodiscard]] Bytes Build() const;
    void WriteTo(const std::string& path) const;
    // Writes the header and, at ManifestStart(), the manifest; what lies between is a hole
    // in the file, so archives of gigabytes (sizes and offsets set by hand) take no space.
    void WriteWithHole(const std::string& path) const;

private:
    [[nodiscard]] Bytes Header() const;
    // The manifest and the trailer.
    [[nodiscard]] Bytes Manifest() const;

    std::string signature_ = "FAR!byAZ";
    std::uint32_t version_ = 1;
    std::optional<std::uint32_t> manifestOffset_;
    std::optional<std::uint32_t> count_;
    bool twoByteNameLengths_ = false;
    bool reverseData_ = false;
    std::vector<FarWriterEntry> entries_;
    Bytes trailer_;
};

// The first bytes of another game's package: "DBPF", version numbers, then zeros.
Bytes DbpfPackage();

} // namespace testkit

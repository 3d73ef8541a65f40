/*
 * Collects entries and optional overrides through chained setters and works out the layout only
 * when the archive is built, so the setters may come in any order. Sizes, offsets and counts
 * derive from the entries unless overridden, and an override changes the written field without
 * moving the data. Build() returns the whole archive, while WriteWithHole() writes only the header
 * and the manifest.
 */
#include "testkit/FarWriter.h"

#include "testkit/IffWriter.h"

#include <fstream>
#include <stdexcept>

namespace testkit {

namespace {

constexpr std::uint32_t HeaderSize = 16;

std::uint32_t U32(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

} // namespace

FarWriter& FarWriter::Entry(FarWriterEntry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

FarWriter& FarWriter::Entry(std::string name, Bytes data) {
    // The four empty braces leave every override unset, so the manifest fields follow the name and
    // data.
    return Entry(FarWriterEntry{std::move(name), std::move(data), {}, {}, {}, {}});
}

FarWriter& FarWriter::Signature(std::string text) {
    signature_ = std::move(text);
    return *this;
}

FarWriter& FarWriter::Version(std::uint32_t version) {
    version_ = version;
    return *this;
}

FarWriter& FarWriter::ManifestOffset(std::uint32_t offset) {
    manifestOffset_ = offset;
    return *this;
}

FarWriter& FarWriter::EntryCount(std::uint32_t count) {
    count_ = count;
    return *this;
}

FarWriter& FarWriter::TwoByteNameLengths() {
    twoByteNameLengths_ = true;
    return *this;
}

FarWriter& FarWriter::DataInReverseOrder() {
    reverseData_ = true;
    return *this;
}

FarWriter& FarWriter::Trailer(Bytes bytes) {
    trailer_ = std::move(bytes);
    return *this;
}

std::uint32_t FarWriter::DataOffsetOf(std::size_t index) const {
    std::size_t offset = HeaderSize;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // In reverse order the entries after `index` are the ones written before it. With data
        // sizes 10, 20 and 30, entry 1 starts at 16 + 10 = 26, or reversed at 16 + 30 = 46.
        const bool before = reverseData_ ? i > index : i < index;
        if (before) {
            offset += entries_[i].Data.size();
        }
    }
    return U32(offset);
}

std::uint32_t FarWriter::ManifestStart() const {
    // An override steers the header field and the seek in WriteWithHole(); Build() still puts the
    // manifest straight after the data.
    if (manifestOffset_) {
        return *manifestOffset_;
    }
    std::size_t offset = HeaderSize;
    for (const FarWriterEntry& entry : entries_) {
        offset += entry.Data.size();
    }
    return U32(offset);
}

Bytes FarWriter::Header() const {
    ByteWriter out;
    // 8 + 4 + 4 bytes: this must stay equal to HeaderSize, from which all data offsets count.
    out.Fixed(signature_, 8).U32LE(version_).U32LE(ManifestStart());
    return out.Take();
}

Bytes FarWriter::Manifest() const {
    ByteWriter out;
    out.U32LE(count_.value_or(U32(entries_.size())));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const FarWriterEntry& entry = entries_[i];
        const std::uint32_t size = entry.SizeField.value_or(U32(entry.Data.size()));
        // The second size repeats the first, its override included: a SizeField of 5 gives 5 twice
        // unless SecondSizeField is set.
        out.U32LE(size).U32LE(entry.SecondSizeField.value_or(size));
        // The derived offset counts the real data sizes, so a SizeField set by hand shifts no
        // later entry.
        out.U32LE(entry.OffsetField ? *entry.OffsetField : DataOffsetOf(i));
        const std::uint32_t nameLength = entry.NameLengthField.value_or(U32(entry.Name.size()));
        if (twoByteNameLengths_) {
            out.U16LE(nameLength);
        } else {
            out.U32LE(nameLength);
        }
        out.Text(entry.Name);
    }
    return out.Raw(trailer_).Take();
}

Bytes FarWriter::Build() const {
    ByteWriter out;
    out.Raw(Header());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // This order must match DataOffsetOf(). The manifest keeps the order of entries_ either
        // way.
        out.Raw(entries_[reverseData_ ? entries_.size() - 1 - i : i].Data);
    }
    return out.Raw(Manifest()).Take();
}

void FarWriter::WriteTo(const std::string& path) const {
    WriteFile(path, Build());
}

void FarWriter::WriteWithHole(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const Bytes header = Header();
    const Bytes manifest = Manifest();
    out.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
    // Seeking past the end and writing there leaves a gap that reads as zeros. An override below
    // 16 would overwrite part of the header.
    out.seekp(ManifestStart());
    out.write(reinterpret_cast<const char*>(manifest.data()),
              static_cast<std::streamsize>(manifest.size()));
    // Closing flushes the buffered bytes, so a full disk may show only now; the stream is
    // therefore checked afterwards.
    out.close();
    if (!out) {
        throw std::runtime_error("Cannot create file " + path);
    }
}

Bytes DbpfPackage() {
    ByteWriter out;
    out.Text("DBPF").U32LE(1).U32LE(1).Zeros(84);
    return out.Take();
}

} // namespace testkit

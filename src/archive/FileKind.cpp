/*
 * Tells what a file is by comparing its first bytes with the known signatures. One ReadFileKind
 * opens a span's file and passes its whole length to the other, which reads the head and hands
 * only the bytes that arrived to FileKindOf.
 */
#include "archive/FileKind.h"

#include "iff/FileSummary.h"

#include <algorithm>
#include <array>

namespace {

static_assert(std::string_view(IffSignature).size() == FileKindBytes);
static_assert(std::string_view(Iff20Signature).size() == FileKindBytes);

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char wanted, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(wanted) == byte;
                      });
}

} // namespace

FileKind FileKindOf(std::span<const std::uint8_t> firstBytes) {
    if (StartsWith(firstBytes, IffSignature) || StartsWith(firstBytes, Iff20Signature)) {
        return FileKind::Iff;
    }
    if (StartsWith(firstBytes, FarSignature)) {
        return FileKind::FarArchive;
    }
    if (StartsWith(firstBytes, DbpfSignature)) {
        return FileKind::Dbpf;
    }
    return FileKind::Other;
}

FileKind ReadFileKind(ReadableBytes& file, std::int64_t offset, std::int64_t length) {
    std::array<std::uint8_t, FileKindBytes> head{};
    // The length is held between 0 and the size of the head, so nothing after the range is looked
    // at. A range of 10 bytes can still match the 8-byte FAR signature, but not an IFF one, which
    // needs all 34.
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::int64_t>(length, 0, static_cast<std::int64_t>(head.size())));
    const std::size_t got = file.ReadAt(offset, std::span(head).first(wanted));
    return FileKindOf(std::span(head).first(got));
}

FileKind ReadFileKind(const FileSpan& file) {
    std::string reason;
    auto opened = file.Open(&reason);
    if (!opened) {
        throw FileOpenError(FileOpenErrorText(file.Name(), reason));
    }
    return ReadFileKind(*opened, 0, opened->Size());
}

// The archive reader on any file: the manifest, the kind of every entry, and the name every
// entry would be extracted under, which must stay inside the chosen folder.

#include "FuzzInput.h"

#include "archive/ExtractionName.h"
#include "archive/FarArchive.h"
#include "iff/FileSummary.h"
#include "iff/Limits.h"
#include "iff/ReadableBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace {

// Each entry's kind costs a read, so a handful keeps every run fast.
constexpr std::size_t MaxKindReads = 16;

// Compares the parsed manifest with the input's length, adding in 64 bits so that a large offset
// or size cannot wrap round and pass.
void CheckManifest(const FarManifest& manifest, std::size_t fileSize) {
    const auto size = static_cast<std::int64_t>(fileSize);
    const auto count = static_cast<std::int64_t>(manifest.Entries.size());
    // The last test fails when both sides agree: 3 entries of a declared 5 need a Problem text,
    // while 5 of 5 must leave it empty.
    if (manifest.ArchiveSize != size || std::int64_t{manifest.ManifestOffset} + 4 > size ||
        count > std::min<std::int64_t>(manifest.DeclaredCount, MaxArchiveEntries) ||
        (count < manifest.DeclaredCount) == manifest.Problem.empty()) {
        fuzz::Fail("manifest does not describe its file");
    }
    // Summed over all entries because names that overlap in the manifest can each fit and still
    // add up to too much.
    std::int64_t names = 0;
    for (const FarEntry& entry : manifest.Entries) {
        const auto nameLength = static_cast<std::int64_t>(manifest.Name(entry).size());
        names += nameLength;
        // A damage text must be present exactly when the entry is damaged; only undamaged entries
        // have to lie within the file.
        if (nameLength != entry.NameLength || nameLength > MaxArchiveNameLength ||
            manifest.DamageText(entry).empty() == entry.Damaged() ||
            (!entry.Damaged() && std::int64_t{entry.Offset} + entry.Size > size)) {
            fuzz::Fail("entry reaches outside its file");
        }
    }
    // Names are the manifest's own bytes, never more.
    if (names > static_cast<std::int64_t>(manifest.Bytes.size()) || names > size) {
        fuzz::Fail("names hold more bytes than the file");
    }
}

void CheckKinds(ReadableBytes& file, const FarManifest& manifest) {
    const std::string_view signature = IffSignature;
    const std::size_t checked = std::min(manifest.Entries.size(), MaxKindReads);
    for (const FarEntry& entry : std::span(manifest.Entries).first(checked)) {
        // Tested one way only: a read past a short entry's end could complete the signature from
        // the bytes that follow it.
        if (ReadEntryKind(file, entry) == FileKind::Iff && entry.Size < signature.size()) {
            fuzz::Fail("an entry too short for the signature holds an IFF file");
        }
    }
}

void CheckExtractionNames(const FarManifest& manifest) {
    const std::filesystem::path folder = "/chosen";
    for (std::size_t i = 0; i < manifest.Entries.size(); ++i) {
        const ExtractionName name = SafeExtractionName(manifest.Name(manifest.Entries[i]), i);
        const std::string& relative = name.RelativePath;
        if (relative.empty() || relative.starts_with('/')) {
            fuzz::Fail("an extraction path is empty or absolute");
        }
        // Iterating splits at slashes, and a trailing slash yields an empty last part, so "a/"
        // fails here. Where char is signed, the cast keeps bytes from 0x80 up from comparing as
        // negative and passing for control characters.
        for (const auto& part : std::filesystem::path(relative)) {
            const std::string text = part.string();
            if (text.empty() || text == "." || text == ".." || text.size() > MaxPathPartBytes ||
                std::any_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                fuzz::Fail("an extraction path has a part that is not plain");
            }
        }
        // Resolves the path as a whole, as text: "a/../../b" would become "/b", which is "../b"
        // relative to "/chosen".
        const auto back = (folder / relative).lexically_normal().lexically_relative(folder);
        if (back.empty() || *back.begin() == "..") {
            fuzz::Fail("an extraction path leads outside the folder");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryBytes archive(std::span<const std::uint8_t>(data, size));
    // Declared outside the try so that only a refusal by the parser ends the run quietly; an
    // ArchiveFormatError from the later checks would escape.
    FarManifest manifest;
    try {
        manifest = ReadFarManifest(archive);
    } catch (const ArchiveFormatError&) {
        return 0;
    }
    CheckManifest(manifest, size);
    CheckKinds(archive, manifest);
    CheckExtractionNames(manifest);
    return 0;
}

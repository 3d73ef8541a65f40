/*
 * Checks one IFF file for damage and gathers the facts that checks across files need. CheckIffFile
 * first walks the chunk headers into a list, then judges where the walk stopped and whether the
 * file header's map offset fits the list, and last hands the chunks one by one to ChunkChecker.
 * That class finds a chunk's version from the start of its body and looks at the form or resource
 * map only if the version is known and the body is complete. Findings pass through one
 * FileFindings, which caps them.
 */
#include "check/FileCheck.h"

#include "check/ChunkShape.h"
#include "check/ChunkVersions.h"
#include "iff/ByteOrder.h"
#include "iff/ChunkHeader.h"
#include "iff/ChunkRecord.h"
#include "iff/Limits.h"
#include "objects/NameMapReaders.h"
#include "objects/ObjdReader.h"
#include "objects/ObjtReader.h"

#include <algorithm>
#include <array>

namespace {

// The first bytes of a body read for every chunk of a type with a version rule: the version,
// a sprite chunk's count, an object's GUID.
constexpr std::size_t HeadBytes = 32;
// CheckKnownForm hands the same head to ShapeBytes, so a ShapeHeadBytes raised above 32 must stop
// the build here.
static_assert(HeadBytes >= ShapeHeadBytes);

std::string Bytes(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

struct Walk {
    std::vector<WalkedChunk> Chunks;
    // Where the chunk after the last one found would start.
    std::int64_t End = FileHeaderSize;
};

Walk WalkChunks(ReadableBytes& file) {
    Walk walk;
    WalkChunkHeaders(file, [&walk](const ChunkHeaderBytes& header) {
        WalkedChunk& chunk = walk.Chunks.emplace_back();
        chunk.Type = header.Type();
        chunk.Id = header.Id();
        chunk.Offset = header.Offset;
        chunk.Size = header.Size();
        // Taken from the size the header states, not from the file's length, so End can lie past
        // the end of the file; CheckWalkEnd relies on that.
        walk.End = header.Offset + chunk.Size;
        return true;
    });
    return walk;
}

// What stopped the walk before the end of the file: the last chunk running past it, a header
// cut short, or a size below the header's.
void CheckWalkEnd(ReadableBytes& file, const Walk& walk, FileFindings& findings) {
    const std::int64_t size = file.Size();
    // In a file of 1000 bytes, a last chunk at 900 with a size of 150 gives an End of 1050, told
    // as 50 bytes past the end. The test for chunks keeps back() off an empty list: a file shorter
    // than its own header also has End above its size.
    if (walk.End > size && !walk.Chunks.empty()) {
        const WalkedChunk& last = walk.Chunks.back();
        findings.Add(CheckCode::Damaged, last.Found(),
                     "its size of " + Bytes(last.Size) + " runs " + Bytes(walk.End - size) +
                         " past the end of the file");
        return;
    }
    // Past these the walk stops on purpose, not for damage.
    if (walk.End >= size || walk.End > MaxChunkOffset ||
        static_cast<std::int64_t>(walk.Chunks.size()) >= MaxChunks) {
        return;
    }
    // Bytes are left but the walk took no chunk from them, so the header at End is read again to
    // tell which of the two remaining causes it was.
    const auto header = ReadChunkHeader(file, walk.End);
    if (!header) {
        findings.Add(CheckCode::Damaged, std::nullopt,
                     "the file ends with " + Bytes(size - walk.End) + " after the last chunk, " +
                         "too few for a chunk header");
        return;
    }
    const WalkedChunk stopped{header->Type, header->ResourceId, walk.End, header->Size};
    findings.Add(CheckCode::Damaged, stopped.Found(),
                 "its size of " + Bytes(stopped.Size) +
                     " is below the 76 bytes of its header, so the " + Bytes(size - walk.End) +
                     " from it on cannot be read as chunks");
}

// Where the file header puts the resource map: nothing for a file without one ("996" in
// place of the offset, or an offset of 0).
std::optional<std::int64_t> MapOffset(ReadableBytes& file) {
    std::array<std::uint8_t, 4> field{};
    if (file.ReadAt(60, field) < field.size()) {
        return std::nullopt;
    }
    // Has to come before the conversion: read as a big-endian number, these four bytes would give
    // the offset 960050688.
    if (field == std::array<std::uint8_t, 4>{'9', '9', '6', 0}) {
        return std::nullopt;
    }
    const auto offset = BigEndianToInt(field, 4);
    return offset == 0 ? std::nullopt : std::optional(offset);
}

// IFF 2.0 files (saved houses) keep text where 2.5 keeps the resource map's offset, and their
// string tables may have an older form whose format word is not described.
bool IsIff20(ReadableBytes& file) {
    std::array<std::uint8_t, 3> version{};
    return file.ReadAt(9, version) == version.size() &&
           version == std::array<std::uint8_t, 3>{'2', '.', '0'};
}

// Checks the chunks of one file in turn, reusing two buffers. It keeps references to the file, the
// walk and the findings, so these must outlive it. The head and the body have separate buffers
// because the head is still in use when a body is read.
class ChunkChecker {
public:
    ChunkChecker(ReadableBytes& file, const Walk& walk, FileFindings& findings, bool iff20)
        : file_(file), walk_(walk), findings_(findings), iff20_(iff20) {}

    void Check(const WalkedChunk& chunk, FileFacts& facts) {
        const std::int64_t bodyOffset = chunk.Offset + ChunkHeaderSize;
        const std::int64_t present = BodyBytesPresent(file_, chunk.Size, bodyOffset);
        if (IsHouseListType(chunk.Type)) {
            // A longer body is not loaded, and the house's needs from that chunk are then not
            // collected.
            if (present <= MaxCheckedBodyBytes) {
                AddNeeds(chunk, Read(bodyOffset, present, body_), facts.Needs);
            }
            return;
        }
        if (VersionBytes(chunk.Type) == 0 || (iff20_ && IsStringTableType(chunk.Type))) {
            return;
        }
        // A chunk that runs past the end is told of once, by the walk.
        const bool whole = present == chunk.Size - ChunkHeaderSize;
        const auto head = Read(bodyOffset, std::min<std::int64_t>(present, HeadBytes), head_);
        const auto version = ReadChunkVersion(chunk.Type, head);
        if (!version) {
            if (whole) {
                findings_.Add(CheckCode::Damaged, chunk.Found(),
                              "its body of " + Bytes(present) +
                                  " is too short to hold its version");
            }
            return;
        }
        // Done before the version is judged, so an object in an unknown or online form still
        // counts in the duplicate and house checks.
        if (chunk.Type == "OBJD") {
            if (const auto guid = ReadObjdGuid(head)) {
                facts.Objects.push_back({*guid, chunk.Found()});
            }
        }
        switch (version->Kind) {
        case VersionKind::Online:
            findings_.Add(CheckCode::OnlineForm, chunk.Found(),
                          version->Text + " is the later online game's form, which this game " +
                              "does not read");
            return;
        case VersionKind::Unknown:
            findings_.Add(CheckCode::UnknownVersion, chunk.Found(),
                          version->Text + " is not known to this program");
            return;
        case VersionKind::Known:
            break;
        }
        // The form of a cut chunk is not checked, as it would only tell of the same damage again.
        if (whole) {
            CheckKnownForm(chunk, *version, bodyOffset, present, head);
        }
    }

private:
    static bool IsHouseListType(std::string_view type) {
        return type == "objt" || type == "WALm" || type == "FLRm";
    }

    static void AddNeeds(const WalkedChunk& chunk, std::span<const std::uint8_t> body,
                         std::vector<HouseNeed>& needs) {
        using Kind = HouseNeed::Kind;
        if (chunk.Type == "objt") {
            for (ObjtEntry& entry : ReadObjtEntries(body)) {
                needs.push_back({Kind::Object, entry.Guid, std::move(entry.Name), chunk.Found()});
            }
            return;
        }
        const bool walls = chunk.Type == "WALm";
        for (NamedId& named : walls ? ReadWallNames(body) : ReadFloorNames(body)) {
            // Walls and floors are looked up by name, so their GUID stays 0.
            needs.push_back(
                {walls ? Kind::Wall : Kind::Floor, 0, std::move(named.Name), chunk.Found()});
        }
    }

    std::span<const std::uint8_t> Read(std::int64_t offset, std::int64_t count,
                                       std::vector<std::uint8_t>& buffer) {
        // The buffer shrinks to what was really read: if 32 bytes are asked for and 20 arrive, the
        // span has 20. The span points into the buffer, so the next Read into the same buffer
        // makes it invalid.
        buffer.resize(static_cast<std::size_t>(count));
        buffer.resize(file_.ReadAt(offset, buffer));
        return buffer;
    }

    void CheckKnownForm(const WalkedChunk& chunk, const ChunkVersion& version,
                        std::int64_t bodyOffset, std::int64_t present,
                        std::span<const std::uint8_t> head) {
        if (chunk.Type == "rsmp") {
            CheckMap(chunk, version, bodyOffset, present);
            return;
        }
        const std::int64_t wanted = ShapeBytes(chunk.Type, head, present);
        if (wanted > MaxCheckedBodyBytes) {
            return;
        }
        // A second read is made only when the head is too short: with a full head of 32 bytes, a
        // wanted 20 is served from the head, while a wanted 400 is read from the body's start into
        // body_.
        const auto bytes = wanted > static_cast<std::int64_t>(head.size())
                               ? Read(bodyOffset, wanted, body_)
                               : head;
        if (const auto damage = ShapeDamage(chunk.Type, version, bytes, present)) {
            findings_.Add(CheckCode::Damaged, chunk.Found(), *damage);
        }
    }

    void CheckMap(const WalkedChunk& chunk, const ChunkVersion& version, std::int64_t bodyOffset,
                  std::int64_t present) {
        if (present > MaxCheckedBodyBytes) {
            return;
        }
        const auto body = Read(bodyOffset, present, body_);
        // The map is held against the chunks of the whole file, which is why the walk must be
        // complete before any chunk is checked.
        if (const auto disagreement = ResourceMapDisagreement(body, version.Value, walk_.Chunks)) {
            findings_.Add(CheckCode::Damaged, chunk.Found(), *disagreement);
        }
    }

    ReadableBytes& file_;
    const Walk& walk_;
    FileFindings& findings_;
    bool iff20_;
    std::vector<std::uint8_t> head_;
    std::vector<std::uint8_t> body_;
};

// The file header's map offset must be where an rsmp chunk starts.
void CheckMapOffset(ReadableBytes& file, const Walk& walk, FileFindings& findings) {
    const auto offset = MapOffset(file);
    if (!offset) {
        return;
    }
    // Both must match: a chunk of another type at that offset counts as not found.
    const bool found = std::any_of(walk.Chunks.begin(), walk.Chunks.end(), [&](const auto& chunk) {
        return chunk.Offset == *offset && chunk.Type == "rsmp";
    });
    if (!found) {
        findings.Add(CheckCode::Damaged, std::nullopt,
                     "the file header puts the resource map at byte " + std::to_string(*offset) +
                         ", where no rsmp chunk starts");
    }
}

} // namespace

FileFindings::FileFindings(std::vector<Finding>& out, FileSpan where)
    : out_(out), where_(std::move(where)) {}

void FileFindings::Add(CheckCode code, std::optional<FoundChunk> chunk, std::string message) {
    // Compared with this object's own count, not the size of out_, which may already hold findings
    // of other files. Once the cap is reached, a finding is dropped and only its code is counted.
    if (added_ == MaxCheckFindingsPerFile) {
        ++left_[code];
        return;
    }
    ++added_;
    out_.push_back({code, where_, std::move(chunk), std::move(message)});
}

void FileFindings::Finish() {
    // Written straight to out_, past the cap, with one line per code that lost findings. Clearing
    // the counts afterwards keeps a second call from listing them again.
    for (const auto& [code, count] : left_) {
        out_.push_back({code, where_, std::nullopt,
                        std::to_string(count) + " more of this kind in this file are not listed"});
    }
    left_.clear();
}

bool IsCheckedIff(FileKind kind) {
    return kind == FileKind::Iff;
}

FileFacts CheckIffFile(ReadableBytes& file, FileFindings& findings) {
    FileFacts facts;
    const Walk walk = WalkChunks(file);
    CheckWalkEnd(file, walk, findings);
    const bool iff20 = IsIff20(file);
    if (!iff20) {
        CheckMapOffset(file, walk, findings);
    }
    ChunkChecker checker(file, walk, findings, iff20);
    for (const WalkedChunk& chunk : walk.Chunks) {
        checker.Check(chunk, facts);
    }
    // The counts of what was left out are final only after the last chunk.
    findings.Finish();
    return facts;
}

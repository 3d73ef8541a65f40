#include "console/DumpCommand.h"

#include "archive/ArchiveEntry.h"
#include "console/BitmapInfo.h"
#include "console/CommandLine.h"
#include "drawgroups/DgrpDecoder.h"
#include "drawgroups/DrawGroupText.h"
#include "graphics/Bitmap.h"
#include "iff/ChunkTable.h"
#include "iff/ChunkType.h"
#include "iff/FileSummary.h"
#include "iff/Limits.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"
#include "imageio/BmpFile.h"
#include "objects/FieldViews.h"
#include "objects/HexDump.h"
#include "objects/TextDump.h"
#include "sprites/Spr2Decoder.h"
#include "sprites/SprSharpDecoder.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

using Lines = std::vector<std::string>;
using Table = std::vector<CIFFType>;

std::string Size(const std::shared_ptr<TBitmap>& image) {
    return std::to_string(image->Width()) + " x " + std::to_string(image->Height());
}

Lines Spr2Lines(ChunkSource& source, const CIFFType& chunk, const Table& /*table*/) {
    const CSPR2Chunk decoded = DecodeSPR2Chunk(source, chunk);
    Lines lines = {"Version: " + std::to_string(decoded.Version),
                   "Sprites: " + std::to_string(decoded.SpriteCount),
                   "Palette used: " + std::to_string(decoded.PaletteId)};
    for (std::size_t i = 0; i < decoded.Sprites.size(); ++i) {
        const CSprite& sprite = decoded.Sprites[i];
        lines.push_back("Sprite " + std::to_string(i + 1) + ": " +
                        (sprite.ColorImage
                             ? Size(sprite.ColorImage) + ", flags " + std::to_string(sprite.Flags)
                             : "not drawn"));
    }
    return lines;
}

// Sprites are drawn one at a time; all of them together within the limit of one decode.
Lines SprSharpLines(ChunkSource& source, const CIFFType& chunk, const Table& /*table*/) {
    const SprSharpLayout layout = ReadSprSharpLayout(chunk);
    Lines lines = SprSharpHeaderLines(layout);
    std::int64_t pixels = 0;
    for (std::size_t i = 0; i < layout.Frames.size(); ++i) {
        const std::string name = "Sprite " + std::to_string(i + 1) + ": ";
        if (pixels >= MaxDecodePixels) {
            lines.push_back(name + "not drawn (the sprites before it reach the pixel limit)");
            break;
        }
        PixelBudget budget(MaxDecodePixels);
        const auto sprite =
            DecodeSprSharpSprite(source, chunk, layout, static_cast<std::int32_t>(i), budget);
        if (!sprite) {
            lines.push_back(name + "not drawn");
            continue;
        }
        pixels += std::int64_t{sprite->Image->Width()} * sprite->Image->Height();
        lines.push_back(name + Size(sprite->Image) + ", palette " +
                        std::to_string(sprite->PaletteUsed));
    }
    return lines;
}

Lines DrawGroupLines(ChunkSource& source, const CIFFType& chunk, const Table& /*table*/) {
    const CDGRPChunk decoded = DecodeDGRPChunk(source, chunk);
    Lines lines = {"Version: " + std::to_string(decoded.Version),
                   "Groups: " + std::to_string(decoded.GroupCount)};
    for (std::size_t i = 0; i < decoded.DrawGroups.size(); ++i) {
        const CDrawGroup& group = decoded.DrawGroups[i];
        lines.push_back("Group " + std::to_string(i + 1) + ": " +
                        (group.Composite ? Size(group.Composite) : "no picture") + ", " +
                        std::to_string(group.EntryCount) + " entries, " + GroupViewText(group));
        const Lines entries = FieldLines(DrawGroupEntryRows(decoded.Version, group));
        lines.insert(lines.end(), entries.begin(), entries.end());
    }
    return lines;
}

Lines BitmapLines(ChunkSource& /*source*/, const CIFFType& chunk, const Table& /*table*/) {
    const QImage image = BmpFile::Load(chunk.Body());
    return BitmapInfoLines(image.width(), image.height());
}

Lines StringLines(ChunkSource& /*source*/, const CIFFType& chunk, const Table& /*table*/) {
    return StringTableLines(ReadStringTableLanguages(chunk.Body()));
}

Lines NeighbourListLines(ChunkSource& /*source*/, const CIFFType& chunk, const Table& /*table*/) {
    return NeighbourLines(ReadNeighbourList(chunk));
}

Lines FieldViewLines(ChunkSource& source, const CIFFType& chunk, const Table& table) {
    return FieldLines(ReadFieldView(source, chunk, table));
}

Lines BytesLines(ChunkSource& /*source*/, const CIFFType& chunk, const Table& /*table*/) {
    return HexLines(HexDump(chunk.Data, chunk.DataOffset));
}

using ViewLines = Lines (*)(ChunkSource& source, const CIFFType& chunk, const Table& table);

struct DumpKind {
    std::vector<std::string_view> Types;
    ViewLines Lines;
    // The lines are UTF-8 already (texts decoded in their own code page), not 8-bit as stored.
    bool Utf8 = false;
};

const DumpKind& KindFor(const CIFFType& chunk) {
    static const std::vector<DumpKind> kinds = {
        {{"BMP_", "FBMP"}, &BitmapLines},
        {{"SPR2"}, &Spr2Lines},
        {{"DGRP"}, &DrawGroupLines},
        {{"SPR#"}, &SprSharpLines},
        {{"STR#", "CTSS", "TTAS", "FAMS", "UCHR"}, &StringLines, true},
        {{"NBRS"}, &NeighbourListLines},
        {FieldViewTypes(), &FieldViewLines},
    };
    static const DumpKind bytes{{}, &BytesLines};
    for (const DumpKind& kind : kinds) {
        for (const std::string_view type : kind.Types) {
            if (HasChunkType(chunk, type)) {
                return kind;
            }
        }
    }
    return bytes;
}

Lines InUtf8(Lines lines) {
    for (std::string& line : lines) {
        line = Windows1252ToUtf8(line);
    }
    return lines;
}

// The second chunks of a dump, from its table, which holds every body: the first chunk of a
// type and ID, as a lookup in the file would find it.
class TableSource final : public ChunkSource {
public:
    explicit TableSource(const Table& table) : table_(table) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            first_.try_emplace({table[i].Type, table[i].ResourceId}, i);
        }
    }

    CIFFType Find(const std::string& type, std::int32_t id) override {
        const auto found = first_.find({type, id});
        return found == first_.end() ? CIFFType() : table_[found->second];
    }

private:
    const Table& table_;
    std::map<std::pair<std::string, std::int32_t>, std::size_t> first_;
};

// What a dump shows: the summary, the name it goes by and the chunks with their bodies.
struct DumpedFile {
    FileSummary Summary;
    std::string Name;
    Table Chunks;
};

DumpedFile ReadLooseFile(const std::string& path) {
    DumpedFile file{ReadFileSummary(path), path, {}};
    if (file.Summary.Accepted) {
        file.Chunks = ReadChunkTable(path);
    }
    return file;
}

// The entry named of the archive at `path`, read as a file of its own. Its summary names the
// entry as stored, as an export's does; messages name the archive too.
DumpedFile ReadEntry(const std::string& path, const std::string& name) {
    const FileSpan entry = FindArchiveEntry(path, name);
    std::string reason;
    auto bytes = entry.Open(&reason);
    if (!bytes) {
        throw FileOpenError(FileOpenErrorText(path, reason));
    }
    DumpedFile file{ReadFileSummary(*bytes, entry.Entry), path + ": " + name, {}};
    if (file.Summary.Accepted) {
        file.Chunks = ReadChunkTable(*bytes);
    }
    return file;
}

} // namespace

bool DumpFilter::Takes(const CIFFType& chunk) const {
    return (!Type || HasChunkType(chunk, UpperCaseType(*Type))) && (!Id || chunk.ResourceId == *Id);
}

std::vector<std::string> ChunkViewLines(ChunkSource& source, const CIFFType& chunk,
                                        const std::vector<CIFFType>& table) {
    // A chunk the decoders refuse says why, and the dump goes on.
    try {
        const DumpKind& kind = KindFor(chunk);
        Lines lines = kind.Lines(source, chunk, table);
        return kind.Utf8 ? lines : InUtf8(std::move(lines));
    } catch (const BitmapReadError& error) {
        return {error.what()};
    } catch (const OutOfMemoryError& error) {
        return {error.what()};
    }
}

int DumpFile(const DumpTarget& target, const DumpFilter& filter, std::ostream& out,
             std::ostream& errors) {
    DumpedFile file;
    try {
        file = target.Entry ? ReadEntry(target.File, *target.Entry) : ReadLooseFile(target.File);
    } catch (const ArchiveFormatError& error) {
        errors << target.File << ": " << error.what() << '\n';
        return 1;
    } catch (const std::runtime_error& error) {
        // Cannot be opened, no such entry, or one that cannot be read; the text names the file.
        errors << error.what() << '\n';
        return 1;
    }
    if (!CheckAccepted(file.Summary, file.Name, out, errors)) {
        return 1;
    }
    const bool taken =
        std::any_of(file.Chunks.begin(), file.Chunks.end(),
                    [&filter](const CIFFType& chunk) { return filter.Takes(chunk); });
    if (filter.Any() && !taken) {
        errors << file.Name << ": no chunk" << (filter.Type ? " of type " + *filter.Type : "")
               << (filter.Id ? " with ID " + std::to_string(*filter.Id) : "") << '\n';
        return 1;
    }
    bool first = true;
    if (!filter.Any()) {
        PrintLines(out, file.Summary.Lines);
        first = false;
    }
    TableSource source(file.Chunks);
    for (const CIFFType& chunk : file.Chunks) {
        if (!filter.Takes(chunk)) {
            continue;
        }
        // An empty line between one chunk and the next, and after the summary.
        if (!first) {
            out << '\n';
        }
        first = false;
        PrintLines(out, ResourceDetailLines(chunk));
        for (const std::string& line : ChunkViewLines(source, chunk, file.Chunks)) {
            out << line << '\n';
        }
    }
    return 0;
}

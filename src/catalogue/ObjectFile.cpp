/*
 * Turns the object definitions of one IFF file into catalogue entries. The constructor opens the
 * file, checks its kind, reads the chunk headers, seeds the index with them and groups the OBJD
 * bodies into objects. Describe then builds one entry from a group's master definition and fetches
 * its strings through the seeded index. ReadFileObjects runs both steps for a whole file.
 */
#include "catalogue/ObjectFile.h"

#include "archive/FileKind.h"
#include "catalogue/CatalogueStrings.h"
#include "iff/ChunkIndex.h"
#include "iff/ChunkLookup.h"
#include "iff/ChunkTable.h"

namespace {

// Keeps the order of the headers. An OBJD that ReadChunkAt returns nothing for is left out without
// a note.
std::vector<ObjectDefinition> ReadDefinitions(InputFile& file,
                                              const std::vector<CIFFType>& headers) {
    std::vector<ObjectDefinition> definitions;
    for (const CIFFType& header : headers) {
        if (header.Type != "OBJD") {
            continue;
        }
        if (const auto chunk = ReadChunkAt(file, header.Offset)) {
            definitions.push_back(ReadObjectDefinition(*chunk));
        }
    }
    return definitions;
}

} // namespace

// lookups_ is built from index_, so index_ must stay declared before it in the class: members are
// initialised in declaration order.
ObjectFile::ObjectFile(const FileSpan& file) : index_(file), lookups_(index_) {
    std::string error;
    auto input = file.Open(&error);
    if (!input) {
        throw ObjectFileError(file.Name() + ": " + error);
    }
    if (ReadFileKind(*input, 0, input->Size()) != FileKind::Iff) {
        throw ObjectFileError(file.Name() + ": not an IFF 2.5 file (the signature does not match)");
    }
    // Taken before the headers are read, so the stamp is not newer than the table it is stored
    // with.
    const auto stamp = StampOf(file.Path);
    const std::vector<CIFFType> headers = ReadChunkHeaders(*input);
    index_.Seed(ChunkIndex::FromTable(headers), stamp);
    objects_ = GroupObjects(ReadDefinitions(*input, headers));
}

CatalogueObject ObjectFile::Describe(std::size_t position, std::uint8_t language) {
    // at() throws std::out_of_range for a position past the last object.
    const ObjectGroup& group = objects_.at(position);
    const ObjectDefinition& master = group.Master;
    CatalogueObject object{.File = File(),
                           .Position = static_cast<std::uint32_t>(position),
                           .ObjdId = master.ChunkId,
                           .Label = master.Label,
                           .Price = master.Field(ObjdPlace::Price),
                           .MasterId = master.Field(ObjdPlace::MasterId),
                           .SubIndex = master.Field(ObjdPlace::SubIndex),
                           .CatalogueId = master.Field(ObjdPlace::CatalogueStrings),
                           .Type = master.Field(ObjdPlace::Type),
                           .TileCount = static_cast<std::uint16_t>(group.Tiles.size()),
                           .Notes = group.Notes};
    if (master.Guid) {
        object.Guid = *master.Guid;
    } else {
        object.Notes.emplace_back("the OBJD ends before its GUID (fields 13 and 14)");
    }
    if (!master.Has(ObjdPlace::CatalogueStrings)) {
        object.Notes.push_back("the OBJD ends before its catalogue strings (field 40)");
    }
    CatalogueStrings strings = ReadCatalogueStrings(lookups_.Find("CTSS", object.CatalogueId),
                                                    object.CatalogueId, language);
    object.Name = std::move(strings.Name);
    object.Description = std::move(strings.Description);
    // Appended last, so the notes read in the order group, OBJD, strings.
    object.Notes.insert(object.Notes.end(), strings.Notes.begin(), strings.Notes.end());
    return object;
}

// A file without objects gives an empty vector; one that cannot be read throws from the
// constructor, before anything is described.
std::vector<CatalogueObject> ReadFileObjects(const FileSpan& file, std::uint8_t language) {
    ObjectFile objects(file);
    std::vector<CatalogueObject> described;
    described.reserve(objects.Objects().size());
    for (std::size_t position = 0; position < objects.Objects().size(); ++position) {
        described.push_back(objects.Describe(position, language));
    }
    return described;
}

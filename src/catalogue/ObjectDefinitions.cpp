/*
 * Reads OBJD chunks into 16-bit fields and gathers the definitions of a file into objects.
 * Grouping takes two passes, first the objects and then the tiles, so a tile may stand before its
 * master in the file.
 */
#include "catalogue/ObjectDefinitions.h"

#include "iff/ByteReader.h"
#include "objects/ObjdReader.h"

#include <map>

ObjectDefinition ReadObjectDefinition(const CIFFType& chunk) {
    ObjectDefinition definition{chunk.ResourceId, chunk.Label, {}, ReadObjdGuid(chunk.Body())};
    ByteReader reader(chunk.Body());
    definition.Fields.reserve(reader.Remaining() / 2);
    // An odd last byte is dropped: a body of 5 bytes gives two fields.
    while (reader.Has(2)) {
        definition.Fields.push_back(reader.U16LE());
    }
    return definition;
}

namespace {

bool IsTile(const ObjectDefinition& definition) {
    return definition.Field(ObjdPlace::MasterId) != 0 &&
           definition.Field(ObjdPlace::SubIndex) != MasterSubIndex;
}

} // namespace

std::vector<ObjectGroup> GroupObjects(std::vector<ObjectDefinition> definitions) {
    std::vector<ObjectGroup> objects;
    std::vector<ObjectDefinition> tiles;
    // The first master of each master ID, by its place among the objects.
    std::map<std::uint16_t, std::size_t> masters;
    for (ObjectDefinition& definition : definitions) {
        if (IsTile(definition)) {
            tiles.push_back(std::move(definition));
            continue;
        }
        const std::uint16_t master = definition.Field(ObjdPlace::MasterId);
        if (master != 0) {
            // The index is taken before the push below, so it names the slot this master is about
            // to fill. An index also survives growth of the vector, unlike a pointer. For a
            // repeated master ID emplace keeps the first, which then receives the tiles.
            masters.emplace(master, objects.size());
        }
        objects.push_back({std::move(definition), {}, {}});
    }
    for (ObjectDefinition& tile : tiles) {
        const std::uint16_t masterId = tile.Field(ObjdPlace::MasterId);
        const auto master = masters.find(masterId);
        if (master != masters.end()) {
            objects[master->second].Tiles.push_back(std::move(tile));
            continue;
        }
        // Orphans go after the other objects and are not entered in the map, so two tiles lacking
        // the same master become two objects.
        ObjectGroup& orphan = objects.emplace_back(ObjectGroup{std::move(tile), {}, {}});
        orphan.Notes.push_back("a tile of master ID " + std::to_string(masterId) +
                               " whose master (sub-index 0xFFFF) the file does not hold");
    }
    return objects;
}

#pragma once

#include "catalogue/CatalogueObject.h"
#include "catalogue/ObjectDefinitions.h"
#include "iff/FileChunkSource.h"
#include "iff/FileSpan.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A file whose objects cannot be read at all: it cannot be opened, or it is no IFF file.
class ObjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The objects of one IFF file (a loose file or an archive entry), read from its chunk
// headers and its OBJD bodies; the second chunks an object names (strings, bitmaps, draw
// groups, sprites, palettes) are looked up through the file's index, each body read once.
class ObjectFile {
public:
    // Throws ObjectFileError.
    explicit ObjectFile(const FileSpan& file);
    ObjectFile(const ObjectFile&) = delete;
    ObjectFile& operator=(const ObjectFile&) = delete;
    ~ObjectFile() = default;

    [[nodiscard]] const FileSpan& File() const { return index_.File(); }
    [[nodiscard]] const std::vector<ObjectGroup>& Objects() const { return objects_; }
    ChunkSource& Source() { return lookups_; }

    // The catalogue entry of object `position`, its icon pending.
    CatalogueObject Describe(std::size_t position, std::uint8_t language);

private:
    FileChunkIndex index_;
    FileLookupSource lookups_;
    std::vector<ObjectGroup> objects_;
};

// Every object of the file, described, icons pending. Throws ObjectFileError.
std::vector<CatalogueObject> ReadFileObjects(const FileSpan& file, std::uint8_t language);

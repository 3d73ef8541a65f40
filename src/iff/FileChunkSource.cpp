/*
 * Serves chunk lookups from an index that can outlast a single decode. FileLookupSource opens the
 * file once, asks FileChunkIndex for an index that fits the file's stamp, and reads the chunk at
 * the indexed offset. The header read back is checked against the index, since a file can change
 * without its stamp changing. Chunks that were found are then kept in memory by offset.
 */
#include "iff/FileChunkSource.h"

#include "iff/ChunkLookup.h"

std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.Size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    stamp.Modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

const ChunkIndex& FileChunkIndex::Current(ReadableBytes& file,
                                          const std::optional<FileStamp>& stamp) {
    // Two absent stamps would compare equal, so a missing stamp is tested by itself and forces a
    // new pass.
    if (!built_ || !stamp || builtAt_ != stamp) {
        return Rebuild(file, stamp);
    }
    return index_;
}

void FileChunkIndex::Seed(ChunkIndex index, const std::optional<FileStamp>& stamp) {
    index_ = std::move(index);
    builtAt_ = stamp;
    // A seeded index counts as built but not as a pass, since no headers were walked here.
    built_ = true;
}

const ChunkIndex& FileChunkIndex::Rebuild(ReadableBytes& file,
                                          const std::optional<FileStamp>& stamp) {
    index_ = ChunkIndex::Build(file);
    builtAt_ = stamp;
    built_ = true;
    ++passes_;
    return index_;
}

bool FileLookupSource::Open() {
    if (!opened_) {
        // Set before the attempt, so a file that fails to open is not tried again at each lookup.
        opened_ = true;
        file_ = index_.File().Open();
        stamp_ = StampOf(index_.File().Path);
    }
    return file_.has_value();
}

std::optional<CIFFType> FileLookupSource::ReadMatching(const ChunkLocation& location,
                                                       const std::string& type, std::int32_t id) {
    auto chunk = ReadChunkAt(*file_, location.Offset);
    // The size is compared as well as type and ID, so a chunk that was resized in place also shows
    // the index to be out of date.
    if (!chunk || chunk->Type != type || chunk->ResourceId != id || chunk->Size != location.Size) {
        return std::nullopt;
    }
    return chunk;
}

CIFFType FileLookupSource::Find(const std::string& type, std::int32_t id) {
    if (!Open()) {
        return {};
    }
    auto location = index_.Current(*file_, stamp_).Find(type, id);
    if (!location) {
        return {};
    }
    if (const auto known = read_.find(location->Offset); known != read_.end()) {
        return known->second;
    }
    auto chunk = ReadMatching(*location, type, id);
    if (!chunk) {
        // The file changed under the same stamp: index it again and look once more.
        location = index_.Rebuild(*file_, stamp_).Find(type, id);
        // There is only one retry: if the new index has no such chunk, or its header does not
        // match either, the lookup finds nothing.
        chunk = location ? ReadMatching(*location, type, id) : std::nullopt;
        if (!chunk) {
            return {};
        }
    }
    return read_.emplace(location->Offset, std::move(*chunk)).first->second;
}

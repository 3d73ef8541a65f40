#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// Every limit on what a file may make this program allocate or loop over, a line each on why.

// Chunk offsets are 32-bit signed fields of a record; chunks starting further in cannot be
// described, so the table and the lookup stop there.
inline constexpr std::int64_t MaxChunkOffset = std::numeric_limits<std::int32_t>::max();

// Game files hold a few thousand chunks; every record costs about three times the 76 bytes of
// an empty chunk, so a file of nothing but empty chunks would need far more memory than its
// size. The table and the lookup stop after this many chunks (about 400 MiB of records).
inline constexpr std::int64_t MaxChunks = std::int64_t{1} << 20;

// One bitmap may hold at most 2^26 pixels (256 MiB of 32-bit colour): far above any sprite or
// draw group of the game, far below what would exhaust the machine.
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 26;

// All images of one decode together (three per SPR2 sprite) may hold at most 2^28 pixels
// (1 GiB), so a hostile chunk cannot pile up many maximal bitmaps; a draw group composed by
// depth, while its chunk's groups are kept, gets what they left of it. The preview shares the
// pixels of the image it shows and adds one screen image of at most 256 MiB, so the viewer
// stays under 1.5 GiB besides the file's bytes (measured: 1.28 GiB at the limits).
inline constexpr std::int64_t MaxDecodePixels = std::int64_t{1} << 28;

// An SPR2 chunk holds a few dozen sprites; every sprite kept costs three image records and
// two palette lookups in the file, so a hostile count is cut to this many.
inline constexpr std::int64_t MaxSpr2Sprites = 4096;

// Sprite streams may point into one another, so many sprites of one chunk could each run one
// long stream. Every command takes at least two bytes, so all streams of a well-formed chunk
// together run at most half as many commands as the body has bytes, even with every sprite
// decoded plain and mirrored; one decode runs at most this many commands per body byte, so
// its work stays proportional to the bytes read.
inline constexpr std::int64_t MaxStreamCommandsPerBodyByte = 1;

// Draw group chunks hold a handful of groups of a few dozen entries; every entry costs an
// SPR2 lookup and a palette lookup in the file, so reading stops after this many groups and
// this many entries in all.
inline constexpr std::int64_t MaxDrawGroups = 4096;
inline constexpr std::int64_t MaxDrawGroupEntries = 4096;

// A string table of sets (one per language) holds a few thousand entries; each costs a record
// of some 80 bytes for a few bytes read, so reading stops after this many (about 10 MiB).
inline constexpr std::int64_t MaxStringTableEntries = std::int64_t{1} << 17;

// A field view shows one row per field; object chunks hold a few hundred fields (a routine of
// the 16-bit maximum of instructions about 65,600 rows), so a hostile body stops adding rows
// here, which keeps a view under about 30 MiB of text.
inline constexpr std::int64_t MaxFieldRows = std::int64_t{1} << 17;

// The game's archives hold a few thousand entries each; a manifest is read no further than
// this many (24 MB of records besides the manifest's bytes), which also keeps every offset
// into the manifest's bytes kept within 32 bits.
inline constexpr std::int64_t MaxArchiveEntries = 1'000'000;

// Entry names are paths of a few dozen bytes; a longer name is cut to this many bytes (a
// path's limit on Linux) and the rest skipped unread, so one entry cannot make the manifest
// hold megabytes.
inline constexpr std::int64_t MaxArchiveNameLength = 4096;

// A game folder holds some tens of thousands of files, its archives' entries included. A
// listing keeps a row of 12 bytes per file and each archive's manifest once (its path, its
// entries' records and names), however many links to one archive or however deep the folder;
// it keeps no more than this many rows and this many bytes of manifests (about 24 MiB of rows
// and 256 MiB of manifests, and 24 bytes of record per entry kept), so no folder can make
// the listing exhaust the machine. The walk before it keeps no more than this many paths,
// and this many bytes of them.
inline constexpr std::int64_t MaxFolderRows = std::int64_t{1} << 21;
inline constexpr std::int64_t MaxFolderManifestBytes = std::int64_t{1} << 28;
inline constexpr std::int64_t MaxFolderFiles = std::int64_t{1} << 21;
inline constexpr std::int64_t MaxFolderPathBytes = std::int64_t{1} << 28;

// The hex view of an archive entry that is no IFF file holds its first this many bytes at
// most (64 MiB); the bytes past them are not read.
inline constexpr std::int64_t MaxEntryBytesShown = std::int64_t{1} << 26;
// The folder check reads whole bodies of string tables, draw groups and resource maps to see
// they hold what their counts promise; the game's are a few kilobytes, so a larger body (only
// a hostile file has one) is not read, which keeps the check's memory at this much per file.
inline constexpr std::int64_t MaxCheckedBodyBytes = std::int64_t{16} << 20;

// A hostile file can make every one of its chunks a finding; a file lists this many at most
// and then one line per kind of what was left out, so the findings of a folder stay a few
// hundred per file.
inline constexpr std::size_t MaxCheckFindingsPerFile = 256;

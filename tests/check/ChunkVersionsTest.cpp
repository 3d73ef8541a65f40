/*
 * Checks that ReadChunkVersion finds the version in the first bytes of a chunk body and sorts it
 * into known, online or unknown. A single table drives the test: each row gives a chunk type, the
 * bytes and the result, with no result for a type without a rule or for too few bytes.
 * VersionBytes is checked on the same rows, so the two functions have to agree on how much of a
 * body is needed.
 */
#include "check/ChunkVersions.h"
#include "testkit/ByteWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::ByteWriter;

// Kind is empty where no version can be read; Text is then used only to label the row.
struct VersionCase {
    const char* Type;
    Bytes Head;
    std::optional<VersionKind> Kind;
    const char* Text;
};

TEST(ChunkVersions, ReadEachTypesVersionWhereItKeepsItAndTellItsKind) {
    // TTAB and rsmp keep the version in their second number, so 3 then 10 is version 10. The SPR2
    // row with 1000 in big-endian holds 00 00 03 E8, which read little-endian is 0xE8030000, or
    // 3892510720. Formats of string tables are shown as bytes in stored order: 0xFFFD becomes FD
    // FF.
    const VersionCase cases[] = {
        {"SPR#", ByteWriter().U32LE(504).Take(), VersionKind::Known, "version 504"},
        {"SPR#", ByteWriter().U32BE(506).Take(), VersionKind::Known, "version 506"},
        {"SPR#", ByteWriter().U32BE(1001).Take(), VersionKind::Online, "version 1001"},
        {"SPR#", ByteWriter().U32LE(500).Take(), VersionKind::Unknown, "version 500"},
        {"SPR2", ByteWriter().U32LE(1000).Take(), VersionKind::Known, "version 1000"},
        {"SPR2", ByteWriter().U32LE(1001).Take(), VersionKind::Online, "version 1001"},
        // SPR2 is little-endian whatever its first bytes.
        {"SPR2", ByteWriter().U32BE(1000).Take(), VersionKind::Unknown, "version 3892510720"},
        {"DGRP", ByteWriter().U16LE(20003).Take(), VersionKind::Known, "version 20003"},
        {"DGRP", ByteWriter().U16LE(20002).Take(), VersionKind::Unknown, "version 20002"},
        {"STR#", ByteWriter().U16LE(0).Take(), VersionKind::Known, "format 00 00"},
        {"CTSS", ByteWriter().U16LE(0xFFFD).Take(), VersionKind::Known, "format FD FF"},
        {"TTAs", ByteWriter().U16LE(0xFFFC).Take(), VersionKind::Online, "format FC FF"},
        {"STR#", ByteWriter().U16LE(0x0100).Take(), VersionKind::Unknown, "format 00 01"},
        {"OBJD", ByteWriter().U16LE(138).Take(), VersionKind::Known, "version 138"},
        {"OBJD", ByteWriter().U16LE(142).Take(), VersionKind::Online, "version 142"},
        {"OBJD", ByteWriter().U16LE(137).Take(), VersionKind::Unknown, "version 137"},
        {"BHAV", ByteWriter().U16LE(0x8001).Take(), VersionKind::Known, "signature 0x8001"},
        {"BHAV", ByteWriter().U16LE(0x8003).Take(), VersionKind::Online, "signature 0x8003"},
        {"TTAB", ByteWriter().U16LE(3).U16LE(10).Take(), VersionKind::Known, "version 10"},
        {"TTAB", ByteWriter().U16LE(10).U16LE(3).Take(), VersionKind::Unknown, "version 3"},
        {"rsmp", ByteWriter().U32LE(0).U32LE(1).Take(), VersionKind::Online, "version 1"},
        {"rsmp", ByteWriter().U32LE(1).U32LE(0).Take(), VersionKind::Known, "version 0"},
        // Too short to hold the version, or a type without a rule (types compare exactly).
        {"rsmp", ByteWriter().U32LE(0).U16LE(0).Take(), std::nullopt, ""},
        {"SPR#", ByteWriter().U16LE(0).Take(), std::nullopt, ""},
        {"spr#", ByteWriter().U32LE(504).Take(), std::nullopt, ""},
        {"PALT", ByteWriter().U32LE(1).Take(), std::nullopt, ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Text);
        const auto version = ReadChunkVersion(c.Type, c.Head);
        // Once both agree on having a value, a version read means that *c.Kind may be used.
        ASSERT_EQ(version.has_value(), c.Kind.has_value());
        if (version) {
            EXPECT_EQ(version->Kind, *c.Kind);
            EXPECT_EQ(version->Text, c.Text);
            // VersionBytes may ask for no more than a head that was enough, and for at most 4
            // bytes less.
            EXPECT_LE(c.Head.size(), VersionBytes(c.Type) + 4);
            EXPECT_GE(c.Head.size(), VersionBytes(c.Type));
        }
    }
}

} // namespace

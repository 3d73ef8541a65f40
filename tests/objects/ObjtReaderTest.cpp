/*
 * Writes lists of object types in versions 2 and 3 and reads them back twice, as entries and as
 * rows. The same records feed both the body writer and the expected values, with the one field
 * that depends on the version filtered by a helper. Names vary in length, so a mistake in the
 * padding would shift the records that follow. Cut bodies show that an incomplete entry is dropped
 * from the list but named in the rows.
 */
#include "RowsPrinter.h"

#include "objects/ObjtReader.h"
#include "testkit/HouseWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::ObjtRecord;

const std::vector<ObjtRecord> Records = {
    {.Guid = 0x1234ABCD,
     .Unknown = {1, 2, 3, 4},
     .TypeId = 7,
     .ObjdType = 4,
     .Name = "chair",
     .Extra = -2},
    // An even name length takes a pad byte after its zero byte; an empty name is one zero.
    {.Guid = 0xFFFFFFFF, .TypeId = 8, .ObjdType = 2, .Name = "lamp", .Extra = 5},
    {.Guid = 1, .Name = ""},
};

// Gives the entry a correct read of the record should return. Extra is stored from version 3 on,
// so for version 2 it must be absent rather than zero.
ObjtEntry EntryOf(const ObjtRecord& record, std::uint32_t version) {
    return {.Guid = record.Guid,
            .Unknown = record.Unknown,
            .TypeId = record.TypeId,
            .ObjdType = record.ObjdType,
            .Name = record.Name,
            .Extra = version >= 3 ? std::optional(record.Extra) : std::nullopt};
}

TEST(ObjtReader, EntriesOfBothVersionsReadToTheEndOfTheBody) {
    for (const std::uint32_t version : {2U, 3U}) {
        std::vector<ObjtEntry> expected;
        for (const ObjtRecord& record : Records) {
            expected.push_back(EntryOf(record, version));
        }
        EXPECT_EQ(ReadObjtEntries(testkit::ObjtBody(version, Records)), expected) << version;
        const FieldRows rows = ReadObjt(testkit::ObjtBody(version, Records));
        // A last row of either kind would mean the reader lost its place. This check notices
        // leftover or missing bytes even where the entries themselves compare equal.
        EXPECT_NE(rows.back().Field, "unread bytes") << version;
        EXPECT_NE(rows.back().Field, "cut short") << version;
    }
}

TEST(ObjtReader, TheGuidLinksToItsObjectAndTheNameFollowsTheTypes) {
    const FieldRows rows = ReadObjt(testkit::ObjtBody(3, {Records[0]}));
    const FieldRows expected = {
        {"header field 0", "0"},
        {"version", "3"},
        {"tag", "tjbo"},
        {.Field = "object 0: GUID",
         .Value = "0x1234ABCD",
         .Meaning = "selects the OBJD chunk with this GUID",
         .Link = ChunkLink{.Type = "OBJD", .Guid = 0x1234ABCD}},
        {"object 0: field 1", "1 [01 00]", "of unknown use", true},
        {"object 0: field 2", "2 [02 00]", "of unknown use", true},
        {"object 0: field 3", "3 [03 00]", "of unknown use", true},
        {"object 0: field 4", "4 [04 00]", "of unknown use", true},
        {"object 0: type ID", "7 [07 00]", "", true},
        {"object 0: OBJD type", "4 [04 00]", "", true},
        {"object 0: name", "chair [63 68 61 69 72]", "", true},
        {"object 0: version 3 field", "-2 [FE FF FF FF]", "", true},
    };
    EXPECT_EQ(rows, expected);
}

TEST(ObjtReader, AnEntryTheBodyEndsInsideIsLeftOutAndNamed) {
    Bytes body = testkit::ObjtBody(2, {Records[0], Records[1]});
    // The header takes 12 bytes and each of these records 22: 16 of numbers, then 6 for the name
    // with its zero and pad bytes. The body shrinks from 56 to 53 bytes; the second name starts at
    // 50, so just 'lam' is left, with no zero byte to end it.
    body.resize(body.size() - 3); // inside the second name
    EXPECT_EQ(ReadObjtEntries(body), std::vector<ObjtEntry>{EntryOf(Records[0], 2)});
    const FieldRows rows = ReadObjt(body);
    EXPECT_EQ(rows.back(),
              (FieldRow{"cut short", "the body ends at byte 53", "before object 1: name"}));

    // Ten bytes hold the two leading four-byte fields and half of the tag, so even the header is
    // incomplete.
    const Bytes headerOnly(body.begin(), body.begin() + 10);
    EXPECT_TRUE(ReadObjtEntries(headerOnly).empty());
    EXPECT_EQ(ReadObjt(headerOnly).back().Meaning, "before the tag");
}

} // namespace

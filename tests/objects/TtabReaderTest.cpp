/*
 * Checks the rows for a table of interactions in versions 4 to 10, both stored plainly and
 * field-encoded. One sample interaction is written in each version, so differences between the
 * results come from the layout alone. Later tests compare the encoded form with the plain one,
 * then try unknown versions, an encoding that runs out and a motive count larger than the body.
 * The label table and the list of names supply the texts for routines and string indices.
 */
#include "RowsPrinter.h"

#include "objects/TtabReader.h"
#include "testkit/FieldEncoder.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// Both routines of the sample are held, so its action and its guard each get a label and a link.
const RoutineLabels Routines = {{4096, "Sit"}, {4097, "Can sit"}};
const std::vector<std::string> Names = {"Sit", "Sit Down Now"};

// String index 1 counts from zero and so selects 'Sit Down Now'. The single motive holds minimum
// 1, delta -2 and personality 300, three distinct values that would expose a wrong order.
const testkit::TtabInteraction Sit{.Action = 4096,
                                   .Guard = 4097,
                                   .Flags = 0x21,
                                   .StringIndex = 1,
                                   .AttenuationCode = 1,
                                   .AttenuationValue = 0.5F,
                                   .AutonomyThreshold = 50,
                                   .JoiningIndex = -1,
                                   .Motives = {{1, -2, 300}},
                                   .VersionTenField = 0xABCDEF01};

// Reduces rows to their field names, so that layouts can be compared without regard to values.
std::vector<std::string> FieldsOf(const FieldRows& rows) {
    std::vector<std::string> fields;
    for (const FieldRow& row : rows) {
        fields.push_back(row.Field);
    }
    return fields;
}

// The rows after the header (count, version and, from version 9 on, the compression byte).
FieldRows InteractionRows(std::uint16_t version, const Bytes& body) {
    FieldRows rows = ReadTtab(body, Routines, Names);
    // The header has three rows from version 9 on, because of the compression byte, and two
    // before; a wrong count here would shift all the comparisons.
    rows.erase(rows.begin(), rows.begin() + (version >= 9 ? 3 : 2));
    return rows;
}

TEST(TtabReader, AnInteractionShowsItsRoutinesItsNameAndItsMotives) {
    const FieldRows expected = {
        {"interactions", "1"},
        {"version", "8"},
        {.Field = "interaction 0: action",
         .Value = "0x1000",
         .Meaning = "private 'Sit'",
         .Link = ChunkLink{"BHAV", 4096}},
        {.Field = "interaction 0: guard",
         .Value = "0x1001",
         .Meaning = "private 'Can sit'",
         .Link = ChunkLink{"BHAV", 4097}},
        {"interaction 0: motive entry count", "1"},
        {"interaction 0: flags", "0x00000021"},
        {"interaction 0: string index", "1", "'Sit Down Now'"},
        {"interaction 0: attenuation code", "1"},
        {"interaction 0: attenuation value", "0.5"},
        {"interaction 0: autonomy threshold", "50"},
        {"interaction 0: joining index", "-1"},
        {"interaction 0: motive 0", "1, -2, 300", "minimum, delta, personality"},
    };
    EXPECT_EQ(ReadTtab(testkit::TtabBody(8, {Sit}), Routines, Names), expected);
}

TEST(TtabReader, EachVersionHasItsFieldsAndThePackedOnesReadAsTheStored) {
    const std::vector<std::string> early = {
        "interaction 0: action", "interaction 0: guard",        "interaction 0: motive entry count",
        "interaction 0: flags",  "interaction 0: string index", "interaction 0: motive 0"};
    std::vector<std::string> late = early;
    // The four later fields go in front of the last element, as the motives come after the fixed
    // fields.
    late.insert(late.end() - 1,
                {"interaction 0: attenuation code", "interaction 0: attenuation value",
                 "interaction 0: autonomy threshold", "interaction 0: joining index"});
    for (std::uint16_t version = 4; version <= 10; ++version) {
        SCOPED_TRACE(version);
        const FieldRows rows = InteractionRows(version, testkit::TtabBody(version, {Sit}));
        std::vector<std::string> expected = version >= 7 ? late : early;
        if (version == 10) {
            expected.push_back("interaction 0: version 10 field");
        }
        EXPECT_EQ(FieldsOf(rows), expected);
        // Before version 7 a motive is a single value, the delta -2; from 7 on it is all three.
        // Version 10 ends with its own extra field after the motives.
        EXPECT_EQ(rows.back().Value, version == 10  ? "0xABCDEF01"
                                     : version >= 7 ? "1, -2, 300"
                                                    : "-2");
    }
    // The field-encoded interactions read as the same interactions stored as they are; only the
    // encoded float, whose encoding is not described, is marked.
    FieldRows stored = InteractionRows(8, testkit::TtabBody(8, {Sit, {}}));
    // The second, default interaction shows that decoding carries on correctly past the first.
    FieldRows packed = InteractionRows(9, testkit::TtabBody(9, {Sit, {}}));
    ASSERT_EQ(packed.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Exactly the rows for the attenuation value must be marked. The mark is then cleared, so
        // that the comparison of whole rows below can require everything else to be equal.
        EXPECT_EQ(packed[i].Unverified, stored[i].Field.ends_with("attenuation value")) << i;
        packed[i].Unverified = false;
    }
    EXPECT_EQ(packed, stored);
}

TEST(TtabReader, CompressionZeroAndUnknownVersions) {
    // Version 9 with the compression byte 0: the version-8 layout after it.
    Bytes plain9 = testkit::TtabBody(8, {Sit});
    // The count takes bytes 0 and 1 and the version bytes 2 and 3. Setting byte 2 turns 8 into 9,
    // and the compression byte goes in at 4, directly after the version.
    plain9[2] = 9;
    plain9.insert(plain9.begin() + 4, 0);
    const FieldRows rows = ReadTtab(plain9, Routines, Names);
    EXPECT_EQ(rows[2], (FieldRow{"compression", "0x00", "stored as is"}));
    EXPECT_EQ(rows.back().Field, "interaction 0: motive 0");

    for (const std::uint16_t version : {3, 11}) {
        const FieldRows unknown = ReadTtab(testkit::TtabBody(version, {}, 1, {}), Routines);
        // The note stands directly after count and version. No compression row appears for version
        // 11 either, although 11 is above 9.
        EXPECT_EQ(unknown[2],
                  (FieldRow{"interaction records", "not read",
                            "no layout is known for version " + std::to_string(version)}));
    }
}

TEST(TtabReader, AnEncodingThatRunsOutEndsTheEntryWithANote) {
    // Action 4096, then a field announcing 16 bits of which the body holds 3.
    testkit::FieldEncoder encoder;
    // After the action come a 1 bit, the two-bit width code 3 and just three bits of the value.
    // The guard cannot be completed, so the rows are the three of the header, the action and the
    // closing note.
    encoder.Field16(4096).Bits(1, 1).Bits(3, 2).Bits(5, 3);
    const FieldRows rows = ReadTtab(testkit::TtabBody(9, {}, 2, encoder.Data()), Routines);
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[3].Field, "interaction 0: action");
    EXPECT_EQ(rows[4],
              (FieldRow{"field encoding ends", "after 3 bytes", "before interaction 0: guard"}));

    // The bytes after the last interaction decoded are left for the unread row.
    Bytes extra = testkit::TtabBody(10, {{}});
    // Two bytes past the one encoded interaction must not be taken for another one.
    extra.insert(extra.end(), {0xAA, 0xBB});
    EXPECT_EQ(ReadTtab(extra, Routines).back().Field, "unread bytes");
}

TEST(TtabReader, AMotiveCountBeyondTheBodyCutsTheView) {
    Bytes body = testkit::TtabBody(8, {{.Motives = {{}}}});
    // Count, version, action and guard take two bytes each, which puts the motive entry count at
    // byte 8.
    body[8] = 0xFF; // the motive entry count's low byte: 255 entries, one present
    const FieldRows rows = ReadTtab(body, Routines);
    // Two header rows, nine for the fixed fields and one for the motive that is present make 12,
    // and the cut-short row is the 13th. The huge count produces no rows for motives the body does
    // not hold.
    ASSERT_EQ(rows.size(), 13U);
    EXPECT_EQ(rows[11].Field, "interaction 0: motive 0");
    EXPECT_EQ(rows[12], (FieldRow{"cut short", "the body ends at byte 42",
                                  "before interaction 0: motive 1 minimum"}));
}

} // namespace

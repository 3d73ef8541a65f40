#include "RowsPrinter.h"

#include "objects/TtabReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

const RoutineLabels Routines = {{4096, "Sit"}, {4097, "Can sit"}};

FieldRow Uncertain(std::string field, std::string value, std::string meaning = {}) {
    return {.Field = std::move(field),
            .Value = std::move(value),
            .Meaning = std::move(meaning),
            .Unverified = true};
}

TEST(TtabReader, AnInteractionOfVersion7OnShowsItsRoutinesAndTheLaterFieldsUnverified) {
    const testkit::TtabInteraction sit{.Action = 4096,
                                       .Guard = 4097,
                                       .Flags = 0x21,
                                       .StringIndex = 2,
                                       .AttenuationCode = 1,
                                       .AttenuationValue = 0.5F,
                                       .AutonomyThreshold = 50,
                                       .JoiningIndex = -1,
                                       .Motives = {{1, -2, 3}}};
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
        Uncertain("interaction 0: motive entry count", "1 [01 00 00 00]"),
        Uncertain("interaction 0: flags", "0x00000021 [21 00 00 00]"),
        Uncertain("interaction 0: string index", "2 [02 00 00 00]"),
        Uncertain("interaction 0: attenuation code", "1 [01 00 00 00]"),
        Uncertain("interaction 0: attenuation value", "0.5 [00 00 00 3F]"),
        Uncertain("interaction 0: autonomy threshold", "50 [32 00 00 00]"),
        Uncertain("interaction 0: joining index", "-1 [FF FF FF FF]"),
        Uncertain("interaction 0: motive 0", "1, -2, 3 [01 00 FE FF 03 00]",
                  "minimum, delta, personality"),
    };
    EXPECT_EQ(ReadTtab(testkit::TtabBody(8, {sit}), Routines), expected);
}

TEST(TtabReader, BeforeVersion7AnInteractionHasNoAttenuationAndMotivesOfTwoFields) {
    const testkit::TtabInteraction sit{.Action = 4096, .Motives = {{9, -2, 3}}};
    const FieldRows rows = ReadTtab(testkit::TtabBody(6, {sit, {}}), Routines);
    const std::vector<std::string> fields = {
        "interactions",
        "version",
        "interaction 0: action",
        "interaction 0: guard",
        "interaction 0: motive entry count",
        "interaction 0: flags",
        "interaction 0: string index",
        "interaction 0: motive 0",
        "interaction 1: action",
        "interaction 1: guard",
        "interaction 1: motive entry count",
        "interaction 1: flags",
        "interaction 1: string index",
    };
    std::vector<std::string> shown;
    for (const FieldRow& row : rows) {
        shown.push_back(row.Field);
    }
    EXPECT_EQ(shown, fields);
    EXPECT_EQ(rows[7],
              Uncertain("interaction 0: motive 0", "-2, 3 [FE FF 03 00]", "delta, personality"));
    EXPECT_EQ(rows[9], (FieldRow{"interaction 1: guard", "0x0000", "none"}));
}

TEST(TtabReader, PackedInteractionsOfVersion9OnAreShownRaw) {
    const FieldRows rows = ReadTtab(testkit::TtabBody(9, {}, 2, Bytes{0xAB, 0xCD}), Routines);
    const FieldRows expected = {
        {"interactions", "2"},
        {"version", "9"},
        Uncertain("compression", "0x01 [01]", "the interactions after it are packed"),
        {"unread bytes", "AB CD", "2 bytes from byte 5"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(TtabReader, AMotiveCountBeyondTheBodyCutsTheView) {
    Bytes body = testkit::TtabBody(8, {{.Motives = {{}}}});
    body[8] = 0xFF; // the motive entry count's low byte: 255 entries, one present
    const FieldRows rows = ReadTtab(body, Routines);
    ASSERT_EQ(rows.size(), 13U);
    EXPECT_EQ(rows[11].Field, "interaction 0: motive 0");
    EXPECT_EQ(rows[12], (FieldRow{"cut short", "the body ends at byte 42",
                                  "before interaction 0: motive 1"}));
}

} // namespace
